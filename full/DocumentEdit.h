// TDocumentEdit: the document editor, a plain-text edit that reports key, mouse and file-drop events, keeps its
// colours under a skin and paints long lines by their part in view; the mark of an invalid line is TErrorMarks,
// the copy of its text TDocumentText.
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QRectF>
#include <QUrl>

#include "full/DocumentText.h"
#include "full/LongLine.h"

class QTextBlock;
class TBracketMarks;
class TErrorMarks;

class TDocumentEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDocumentEdit(QWidget* parent = nullptr);

    // The mark of the line that makes the document invalid, and its gutter on the left.
    TErrorMarks& Errors() const { return *FErrors; }
    // Where a block lies in the viewport's coordinates (also the gutter's, which has the viewport's top).
    QRectF LineGeometry(const QTextBlock& block) const;
    // Room at the right of the text for a margin of that width (the running totals); the text area narrows.
    void SetRightMargin(int width);
    int RightMargin() const { return FRightMargin; }
    // The blocks' texts joined by "\n", from a copy that each change of the text updates in its own range
    // (TDocumentText); unlike toPlainText, U+2028 and U+00A0 stay as they are.
    QString PlainText() const;

signals:
    // Each is emitted after the editor has handled the event, so caret and selection are current.
    void keyPressed();
    void keyReleased();
    void mouseReleased();
    // Files dropped on the editor go to the window, not into the text.
    void filesDropped(const QList<QUrl>& urls);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // The bracket next to the caret and its partner are shown (part of the syntax colours, TBracketMarks).
    void SetBracketMatching(bool on);
    // Off, long lines are painted whole as Qt paints them: the picture the painting in part must match.
    void SetLongLinesPaintedInPart(bool on) { FLongLinesPaintedInPart = on; }

private:
    void ShowMarks();
    TBracketMarks* FBrackets;
    bool FLongLinesPaintedInPart = true;
    void KeepLongLinesShaped(int position, int added);
    TErrorMarks* FErrors;
    int FRightMargin = 0;
    mutable TDocumentText FText;
};
