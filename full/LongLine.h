// The length from which a line of the document is a long line.
#pragma once

// A line of at least this many characters keeps its shaped glyphs between layouts and is painted by the part in
// view (TDocumentEdit); a longer one stays in the plain font colour (TDocumentHighlighter): its colours would
// split it into one run per token, and Qt lays the whole line out again, run by run, at every key typed in it.
inline constexpr int kLongLine = 10000;
