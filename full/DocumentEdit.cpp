// TDocumentEdit: the editor's notifications, file drops, margins and the painting of long lines.
#include "full/DocumentEdit.h"

#include "full/BracketMarks.h"
#include "full/DocumentText.h"
#include "full/ErrorMarks.h"
#include "full/LongLinePaint.h"

#include <QAbstractTextDocumentLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

TDocumentEdit::TDocumentEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      FBrackets(new TBracketMarks(*this, [this] { ShowMarks(); })),
      FErrors(new TErrorMarks(*this)),
      FText(*document()) {
    setViewportMargins(TErrorMarks::kWidth, 0, 0, 0);
    connect(FErrors, &TErrorMarks::selectionsChanged, this, &TDocumentEdit::ShowMarks);
    // Every change of the text, typed, loaded or made by a command, comes through the document; contentsChange
    // comes before textChanged, so the window's handlers of textChanged already read the new text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        FText.FollowChange(position, removed, added);
        KeepLongLinesShaped(position, added);
    });
    // Expressions read from left to right. Left to decide by itself, Qt would search every line for its first
    // strong character each time it lays the line out, the whole of a megabyte-long line at every key.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
}

// Qt drops a line's shaped glyphs once it has laid the line out, and shapes the whole line again for each
// caret position, caret blink and paint that asks for it: in a line of a megabyte that is most of a
// keystroke's time. Long lines keep them (about 36 bytes a character); a line shortened later keeps the
// setting, which then costs what the short line's glyphs take.
void TDocumentEdit::KeepLongLinesShaped(int position, int added) {
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > kLongLine) block.layout()->setCacheEnabled(true);
        if (block == last) break;
    }
}

QString TDocumentEdit::PlainText() const { return FText.Text(); }

void TDocumentEdit::SetRightMargin(int width) {
    if (width == FRightMargin) return;
    FRightMargin = width;
    setViewportMargins(TErrorMarks::kWidth, 0, width, 0);
}

void TDocumentEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    FErrors->setGeometry(area.left(), area.top(), TErrorMarks::kWidth, area.height());
}

QRectF TDocumentEdit::LineGeometry(const QTextBlock& block) const {
    return blockBoundingGeometry(block).translated(contentOffset());
}

void TDocumentEdit::ShowMarks() { setExtraSelections(FErrors->Selections() + FBrackets->Marks()); }

void TDocumentEdit::SetBracketMatching(bool on) { FBrackets->SetOn(on); }

// Once a skin's style sheet is in force, the editor's palette no longer reaches the viewport that paints the
// document by itself; the document's colours are handed on here.
void TDocumentEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) viewport()->setPalette(palette());
    // Digits, operators and Chinese text need no shaping; without it a megabyte-long line is laid out in
    // less time. The editor's own font (the one the settings keep) stays as it was set.
    if (event->type() == QEvent::FontChange) {
        QFont unshaped = font();
        unshaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
        document()->setDefaultFont(unshaped);
    }
}

void TDocumentEdit::keyPressEvent(QKeyEvent* event) {
    // Tab types a tab; Ctrl+Tab (and Ctrl+Shift+Tab) leaves the editor for the next (previous) control.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && event->modifiers() & Qt::ControlModifier) {
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier;
        // The editor's own refuses while Tab types: the widget's plain focus chain is meant here.
        QWidget::focusNextPrevChild(!back);  // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    emit keyPressed();
}

void TDocumentEdit::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyReleased();
}

void TDocumentEdit::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    emit mouseReleased();
}

// Qt paints the blocks in the area and, in each, every glyph of its lines. Long lines in the area are painted
// here by their part in view; Qt paints the bands of ordinary lines between them.
void TDocumentEdit::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    std::vector<std::pair<TLongLine, QRectF>> longLines;
    if (FLongLinesPaintedInPart) {
        QPointF offset = contentOffset();
        for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= area.bottom();
             block = block.next()) {
            if (!block.isVisible()) continue;
            const QRectF shown = blockBoundingRect(block).translated(offset);
            if (shown.bottom() >= area.top())
                if (std::optional<TLongLine> line = LongLineToPaint(block, kLongLine))
                    longLines.emplace_back(std::move(*line), shown);
            offset.ry() += shown.height();
        }
    }
    if (longLines.empty()) return QPlainTextEdit::paintEvent(event);

    // Qt paints a block when it overlaps the area at all: each band ends a pixel short of the long line.
    int top = area.top();
    const auto paintBand = [&](int bottom) {
        if (bottom < top) return;
        QPaintEvent band(QRect(area.left(), top, area.width(), bottom - top + 1));
        QPlainTextEdit::paintEvent(&band);
    };
    for (const auto& [line, shown] : longLines) {
        paintBand(static_cast<int>(std::ceil(shown.top())) - 1);
        top = static_cast<int>(std::floor(shown.bottom())) + 1;
    }
    paintBand(area.bottom());

    // As Qt does, the document's margin on the right stays clear of selections; a caret at the end still shows.
    QRect clip = area;
    const qreal documentWidth = document()->documentLayout()->documentSize().width();
    const qreal textRight = contentOffset().x() + std::max<qreal>(viewport()->width(), documentWidth) -
                            document()->documentMargin() + cursorWidth();
    clip.setRight(std::min(clip.right(), static_cast<int>(textRight)));
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    QPainter painter(viewport());
    painter.setBrushOrigin(contentOffset());  // where a wavy underline's wave starts, as Qt has it
    for (const auto& [line, shown] : longLines)
        PaintShownPart(painter, line, shown.topLeft(), QRectF(clip), context, cursorWidth());
}

void TDocumentEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void TDocumentEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void TDocumentEdit::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        emit filesDropped(event->mimeData()->urls());
        return;
    }
    QPlainTextEdit::dropEvent(event);
}
