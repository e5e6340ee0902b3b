// TErrorMarks: painting the mark of the invalid line, its tool tips, and the mark placed from a calculation's
// error location.
#include "full/ErrorMarks.h"

#include "full/DocumentEdit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

// The gutter is a child of the editor, so the editor owns it and positions it. Repainting on every
// updateRequest keeps the dot on its line while the text scrolls or changes. The filter on the
// viewport lets hovering the marked text show the reason too.
TErrorMarks::TErrorMarks(TDocumentEdit& editor) : QWidget(&editor), FEditor(editor) {
    setObjectName(QStringLiteral("errorGutter"));
    connect(&editor, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int) { update(); });
    editor.viewport()->installEventFilter(this);
}

// FBlock of -1, or a block that is folded or missing, gives an invalid or hidden block and so an
// empty rectangle, which paintEvent and event treat as no mark.
QRectF TErrorMarks::MarkedLine() const {
    const QTextBlock block = FEditor.document()->findBlockByNumber(FBlock);
    if (!block.isValid() || !block.isVisible()) return {};
    const QRectF shown = FEditor.LineGeometry(block);
    // A block the editor draws on several rows (a U+2028 inside it) is marked on its first, beside its total.
    const QTextLine first = block.layout() ? block.layout()->lineAt(0) : QTextLine();
    // Without a layout line, the whole block's geometry stands in for the first row.
    if (!first.isValid()) return shown;
    return {shown.left(), shown.top() + first.y(), shown.width(), first.height()};
}

void TErrorMarks::paintEvent(QPaintEvent*) {
    const QRectF line = MarkedLine();
    if (line.isNull()) return;
    QPainter painter(this);
    // The dot is the smaller of the gutter width and the row height, each less 4, centred in both.
    // For example, kWidth 12 and a row 18 high give size min(8, 14) = 8, placed 2 pixels from the
    // left and 5 below the row's top.
    const qreal size = std::min<qreal>(width() - 4, line.height() - 4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawEllipse(QRectF((width() - size) / 2, line.top() + (line.height() - size) / 2, size, size));
}

bool TErrorMarks::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRectF line = MarkedLine();
        // Only the hover's height is tested, because the rectangle's left belongs to the text
        // rather than the gutter.
        if (!line.isNull() && line.contains(QPointF(line.left(), help->pos().y())))
            QToolTip::showText(help->globalPos(), FReason, this);
        else
            QToolTip::hideText();
        // The tool tip is consumed either way, so QWidget's own tool tip handling never runs for
        // the gutter.
        return true;
    }
    return QWidget::event(event);
}

bool TErrorMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && FBlock >= 0) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Any row of the marked block, not only its first, shows the reason; tool tips elsewhere
        // fall through to the base handling.
        if (FEditor.cursorForPosition(help->pos()).blockNumber() == FBlock) {
            QToolTip::showText(help->globalPos(), FReason, FEditor.viewport());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// FBlock and FReason are set even when the block is invalid or length is 0, so the dot and its
// tool tip can appear without an underline. The previous underline is always replaced, never added
// to.
void TErrorMarks::Show(int block, int column, int length, const QString& reason) {
    FBlock = block;
    FReason = reason;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock line = FEditor.document()->findBlockByNumber(block);
    if (line.isValid() && length > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(line);
        mark.cursor.setPosition(line.position() + column);
        // A block's length counts its closing separator, so the end is clamped to the text. For a
        // block "1+" (length 3), column 1 and length 5 end at min(6, 2) = 2.
        mark.cursor.setPosition(line.position() + std::min(column + length, line.length() - 1),
                                QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(QColor(0xD0, 0x20, 0x20));
        mark.format.setToolTip(reason);
        marks << mark;
    }
    FSelections = marks;
    // The editor applies Selections() only when it hears this signal.
    emit selectionsChanged();
    update();
}

void TErrorMarks::Clear() {
    // When nothing is marked, returning early avoids a signal and a repaint.
    if (FBlock < 0) return;
    FBlock = -1;
    FReason.clear();
    FSelections.clear();
    emit selectionsChanged();
    update();
}

QString TErrorMarks::Mark(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where,
                          bool inSelection) {
    if (!where) {
        Clear();
        return {};
    }
    int firstBlock = 0, firstColumn = 0;
    if (inSelection) {
        const int start = FEditor.textCursor().selectionStart();
        const QTextBlock block = FEditor.document()->findBlock(start);
        firstBlock = block.blockNumber();
        firstColumn = start - block.position();
    }
    const int block = firstBlock + where->line;
    // The location counts UTF-8 bytes of the line; the editor counts UTF-16 units.
    int column = where->line == 0 ? firstColumn : 0, length = 0;
    // A negative column or a line beyond the given lines leaves length 0, so the line gets the dot
    // but no underline.
    if (where->column >= 0 && where->line < static_cast<int>(lines.size())) {
        const std::string& line = lines[where->line];
        // For example, a line "中+" with a byte column of 3 takes substr(0, 3) = "中", which is 1
        // UTF-16 unit, so the column is 1.
        column += static_cast<int>(QString::fromStdString(line.substr(0, where->column)).size());
        length = static_cast<int>(QString::fromStdString(line.substr(where->column, where->length)).size());
    }
    // The reason's line number is 1-based and counts the document's blocks, not the calculation's
    // lines.
    QString reason = QStringLiteral("第%1行: %2").arg(block + 1).arg(QString::fromStdString(where->reason));
    Show(block, column, length, reason);
    return reason;
}
