// The blocks an editor shows: the margin works out their totals, the highlighter colours them.
#pragma once

#include <QTextBlock>

class QPlainTextEdit;

// The first and the last block in the editor's viewport, shown whole or in part (invalid without a document).
struct TShownBlocks {
    QTextBlock first, last;
};

TShownBlocks ShownBlocks(const QPlainTextEdit& editor);
