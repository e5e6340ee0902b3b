// LoadFileLines and SavedLinesOf: the notes ride on the blocks as user data, which Qt keeps with a block's start
// when the block is split or joined.
#include "full/FileLineBreaks.h"

#include "full/core/EditorLines.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// The character of the file line that came before this block's text.
class TContinuedLine : public QTextBlockUserData {
public:
    explicit TContinuedLine(char32_t after) : After(after) {}
    const char32_t After;
};

}  // namespace

void LoadFileLines(QPlainTextEdit& editor, const std::vector<std::string>& fileLines) {
    const std::vector<TEditorLine> lines = EditorLinesOf(fileLines);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const TEditorLine& line : lines) texts << QString::fromStdString(line.text);
    editor.setPlainText(texts.join(QLatin1Char('\n')));
    // Most documents have no note: their blocks are not walked.
    if (std::none_of(lines.begin(), lines.end(), [](const TEditorLine& line) { return line.after != 0; })) return;
    QTextBlock block = editor.document()->begin();
    for (const TEditorLine& line : lines) {
        if (!block.isValid()) break;
        if (line.after != 0) block.setUserData(new TContinuedLine(line.after));
        block = block.next();
    }
}

std::vector<std::string> SavedLinesOf(const QTextDocument& document) {
    if (document.isEmpty()) return {};
    std::vector<TEditorLine> lines;
    lines.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto* note = dynamic_cast<const TContinuedLine*>(block.userData());
        lines.push_back({block.text().toStdString(), note ? note->After : char32_t{0}});
    }
    return FileLinesOf(lines);
}
