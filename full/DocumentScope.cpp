// The scope's lines from a snapshot of the document's text.
#include "full/DocumentScope.h"

#include "full/DocumentEdit.h"

#include <QStringView>
#include <QTextCursor>

namespace {

void appendLine(std::vector<std::string>& lines, QStringView line) { lines.push_back(line.toUtf8().toStdString()); }

}  // namespace

TScopeSnapshot ScopeSnapshotOf(const TDocumentEdit& editor, bool selection) {
    TScopeSnapshot scope{editor.PlainText(), selection, 0, 0};
    if (selection) {
        const QTextCursor cursor = editor.textCursor();
        scope.start = cursor.selectionStart();
        scope.end = cursor.selectionEnd();
    }
    return scope;
}

qsizetype ScopeLength(const TScopeSnapshot& scope) {
    return scope.selection ? scope.end - scope.start : scope.text.size();
}

std::vector<std::string> ScopeLinesOf(const TScopeSnapshot& scope) {
    std::vector<std::string> lines;
    if (!scope.selection) {
        // The text has the breaks between blocks as "\n" already: a line is a block.
        if (scope.text.isEmpty()) return lines;
        for (const QStringView line : QStringView(scope.text).split(u'\n')) appendLine(lines, line);
        return lines;
    }
    // A carriage return ends a line too, and "\r\n" is one break, as an editor that took the selection would
    // have them.
    const qsizetype start = std::clamp<qsizetype>(scope.start, 0, scope.text.size());
    const qsizetype end = std::clamp<qsizetype>(scope.end, start, scope.text.size());
    if (start == end) return lines;
    const QStringView text = QStringView(scope.text).sliced(start, end - start);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        appendLine(lines, text.sliced(from, i - from));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        from = i + 1;
    }
    appendLine(lines, text.sliced(from));
    return lines;
}
