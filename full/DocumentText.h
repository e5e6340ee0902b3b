// TDocumentText: a copy of a document's text that each change of the document updates in its own range.
#pragma once

#include <QString>

class QTextDocument;

// The live result reads the text after every key, and reading megabytes from the document each time would hold up
// typing.
class TDocumentText {
public:
    explicit TDocumentText(QTextDocument& document) : FDocument(document) {}

    // Takes a change as the document reports it (contentsChange); one that does not add up makes the next Text
    // read the whole document again.
    void FollowChange(int position, int removed, int added);
    // The document's blocks joined by "\n", each with its characters as they stand (U+2028 and U+00A0 included).
    const QString& Text();

private:
    QTextDocument& FDocument;
    QString FText;
    bool FCurrent = false;
};
