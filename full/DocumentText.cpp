// TDocumentText: the copy of the document's text, and each change written into it.
#include "full/DocumentText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// The document holds the break between two blocks as U+2029 (U+FDD0 and U+FDD1 it makes breaks as well); each
// becomes "\n". Every other character stays: toPlainText would also turn U+2028 into a break, which is no block
// of the editor, and U+00A0 into a space, and the calculation would read lines other than the editor's and the
// file's.
void AsDocumentText(QString& text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            case 0xFDD0:
            case 0xFDD1:
            case QChar::ParagraphSeparator: c = u'\n'; break;
            default: break;
        }
    }
}

}  // namespace

// Reading the whole text from the document takes a tenth of a second for 10 MB of lines; an edit only
// rewrites its own range in the copy.
void TDocumentText::FollowChange(int position, int removed, int added) {
    if (!FCurrent) return;
    const qsizetype length = FDocument.characterCount() - 1;  // the last block's end is no character
    // A change of the whole document may count the last block's end too: what does not add up is read again.
    if (position < 0 || removed < 0 || added < 0 || position + qsizetype(removed) > FText.size() ||
        position + qsizetype(added) > length || FText.size() - removed + added != length) {
        FCurrent = false;
        return;
    }
    QTextCursor range(&FDocument);
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    QString inserted = range.selectedText();
    AsDocumentText(inserted);
    FText.replace(position, removed, inserted);
}

const QString& TDocumentText::Text() {
    if (!FCurrent || FText.size() != FDocument.characterCount() - 1) {
        FText = FDocument.toRawText();
        AsDocumentText(FText);
        FCurrent = true;
    }
    return FText;
}
