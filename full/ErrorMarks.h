// TErrorMarks: the mark of the line that makes the document invalid: a red dot in a narrow gutter left of the
// editor's text, a wavy underline under the offending text, and the reason as the tool tip of both.
#pragma once

#include <QList>
#include <QTextEdit>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "common/ErrorLocation.h"

class TDocumentEdit;

// The widget is the gutter itself; the editor places it and leaves it kWidth pixels on its left.
class TErrorMarks : public QWidget {
    Q_OBJECT
public:
    explicit TErrorMarks(TDocumentEdit& editor);

    static constexpr int kWidth = 12;

    // Marks the line (a block) with the reason as its tool tip, and underlines [column, column + length) when
    // length > 0.
    void Show(int block, int column, int length, const QString& reason);
    void Clear();
    // Marks where the lines of a calculation go wrong (or clears the mark when where is empty) and returns the
    // reason with the document's line number ("第3行: 运算符后缺少数字"). inSelection: the lines are the
    // selection's, whose first line may begin inside its block.
    QString Mark(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where, bool inSelection);

    int Block() const { return FBlock; }  // -1: no line is marked
    const QString& Reason() const { return FReason; }
    // The underline, for the editor's extra selections.
    const QList<QTextEdit::ExtraSelection>& Selections() const { return FSelections; }

signals:
    void selectionsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    // Hovering the marked line of the text tells why, as the dot does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The marked line's first row in the gutter's (and the viewport's) coordinates; empty when it is not shown.
    QRectF MarkedLine() const;

    TDocumentEdit& FEditor;
    int FBlock = -1;
    QString FReason;
    QList<QTextEdit::ExtraSelection> FSelections;
};
