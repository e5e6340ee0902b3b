// A text the user typed, quoted inside a message: a long one is shortened in the middle, so the message box keeps
// the size of its words and its buttons stay on the screen.
#pragma once

#include <QString>

// Quoted texts longer than this many characters are shortened.
inline constexpr qsizetype kQuotedCharacters = 40;

// The text itself when it has at most `keep` characters; otherwise its start and its end around "…", `keep`
// characters in all with the "…". A character beyond the first plane counts as one and is never split.
QString QuotedInMessage(const QString& text, qsizetype keep = kQuotedCharacters);
