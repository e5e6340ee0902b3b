// Texts between the window-free core (UTF-8, or UTF-16 for the search) and Qt, and a selection as the core reads it.
#pragma once

#include <QString>
#include <QTextCursor>

#include <string_view>

// A UTF-8 text of the core (a message, a caption from a table) as a QString.
inline QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The text's UTF-16 units as the core reads them, without a copy (valid while the text is).
inline std::u16string_view Utf16View(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The cursor's selection as plain text, its line breaks as "\n" (Qt marks them with U+2029).
inline QString SelectedPlainText(const QTextCursor& cursor) {
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}
