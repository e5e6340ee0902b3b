// TDocumentEdit: the document editor, a plain-text edit that reports key, mouse and file-drop events and keeps
// its colours under a skin.
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "common/ErrorLocation.h"
#include "full/LongLine.h"

class TBracketMarks;

class TDocumentEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDocumentEdit(QWidget* parent = nullptr);

    // Marks the line (a block) that makes the document invalid: a sign in the narrow gutter on the left,
    // with the reason as its tool tip, and a wavy underline under [column, column + length) when length > 0.
    void ShowError(int block, int column, int length, const QString& reason);
    void ClearError();
    // Marks where the lines of a calculation go wrong (or clears the mark when where is empty) and returns the
    // reason with the document's line number ("第3行: 运算符后缺少数字"). inSelection: the lines are the
    // selection's, whose first line may begin inside its block.
    QString MarkError(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where,
                      bool inSelection);
    int ErrorBlock() const { return FErrorBlock; }
    // Room at the right of the text for a margin of that width (the running totals); the text area narrows.
    void SetRightMargin(int width);
    int RightMargin() const { return FRightMargin; }
    // toPlainText, kept as a copy that each change of the text updates in its own range: the live result
    // reads it after every key, and reading megabytes from the document each time would hold up typing.
    QString PlainText() const;
    QString ErrorReason() const { return FErrorReason; }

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
    bool viewportEvent(QEvent* event) override;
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
    friend class TErrorGutter;
    void ShowMarks();
    QList<QTextEdit::ExtraSelection> FErrorMarks;
    TBracketMarks* FBrackets;
    bool FLongLinesPaintedInPart = true;
    void FollowChange(int position, int removed, int added);
    void KeepLongLinesShaped(int position, int added);
    QWidget* FGutter;
    int FErrorBlock = -1;
    int FRightMargin = 0;
    QString FErrorReason;
    mutable QString FPlainText;
    mutable bool FPlainTextCurrent = false;
};
