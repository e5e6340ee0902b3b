// TDocumentEdit: event notifications and file drops of the document editor.
#include "full/DocumentEdit.h"

#include "full/BracketMarks.h"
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

// The narrow strip left of the text that marks the line that makes the document invalid.
class TErrorGutter : public QWidget {
public:
    explicit TErrorGutter(TDocumentEdit* editor) : QWidget(editor), FEditor(editor) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QTextBlock block = FEditor->document()->findBlockByNumber(FEditor->FErrorBlock);
        if (!block.isValid() || !block.isVisible()) return;
        const QRectF line = FEditor->blockBoundingGeometry(block).translated(FEditor->contentOffset());
        const qreal size = std::min<qreal>(width() - 4, line.height() - 4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD0, 0x20, 0x20));
        painter.drawEllipse(QRectF((width() - size) / 2, line.top() + (line.height() - size) / 2, size, size));
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QTextBlock block = FEditor->document()->findBlockByNumber(FEditor->FErrorBlock);
            const QRectF line =
                block.isValid() ? FEditor->blockBoundingGeometry(block).translated(FEditor->contentOffset()) : QRectF();
            if (line.contains(QPointF(line.left(), help->pos().y())))
                QToolTip::showText(help->globalPos(), FEditor->FErrorReason, this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(event);
    }

private:
    TDocumentEdit* FEditor;
};

namespace {

constexpr int kGutterWidth = 12;

}  // namespace

TDocumentEdit::TDocumentEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      FBrackets(new TBracketMarks(*this, [this] { ShowMarks(); })),
      FGutter(new TErrorGutter(this)) {
    FGutter->setObjectName(QStringLiteral("errorGutter"));
    setViewportMargins(kGutterWidth, 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, FGutter, [this](const QRect&, int) { FGutter->update(); });
    // Every change of the text, typed, loaded or made by a command, comes through the document; contentsChange
    // comes before textChanged, so the window's handlers of textChanged already read the new text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        FollowChange(position, removed, added);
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

namespace {

// The characters toPlainText rewrites: the breaks of blocks, lines and frames become "\n", a no-break space
// a space.
void AsPlainText(QString& text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            case 0xFDD0:
            case 0xFDD1:
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator: c = u'\n'; break;
            case QChar::Nbsp: c = u' '; break;
            default: break;
        }
    }
}

}  // namespace

// Reading the whole text from the document takes a tenth of a second for 10 MB of lines; an edit only
// rewrites its own range in the copy.
void TDocumentEdit::FollowChange(int position, int removed, int added) {
    if (!FPlainTextCurrent) return;
    const qsizetype length = document()->characterCount() - 1;  // the last block's end is no character
    // A change of the whole document may count the last block's end too: what does not add up is read again.
    if (position < 0 || removed < 0 || added < 0 || position + qsizetype(removed) > FPlainText.size() ||
        position + qsizetype(added) > length || FPlainText.size() - removed + added != length) {
        FPlainTextCurrent = false;
        return;
    }
    QTextCursor range(document());
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    QString inserted = range.selectedText();
    AsPlainText(inserted);
    FPlainText.replace(position, removed, inserted);
}

QString TDocumentEdit::PlainText() const {
    if (!FPlainTextCurrent || FPlainText.size() != document()->characterCount() - 1) {
        FPlainText = toPlainText();
        FPlainTextCurrent = true;
    }
    return FPlainText;
}

void TDocumentEdit::SetRightMargin(int width) {
    if (width == FRightMargin) return;
    FRightMargin = width;
    setViewportMargins(kGutterWidth, 0, width, 0);
}

void TDocumentEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    FGutter->setGeometry(area.left(), area.top(), kGutterWidth, area.height());
}

// Hovering the line that makes the document invalid tells why, as the gutter's mark does.
bool TDocumentEdit::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && FErrorBlock >= 0) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (cursorForPosition(help->pos()).blockNumber() == FErrorBlock) {
            QToolTip::showText(help->globalPos(), FErrorReason, viewport());
            return true;
        }
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TDocumentEdit::ShowError(int block, int column, int length, const QString& reason) {
    FErrorBlock = block;
    FErrorReason = reason;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock line = document()->findBlockByNumber(block);
    if (line.isValid() && length > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(line);
        mark.cursor.setPosition(line.position() + column);
        mark.cursor.setPosition(line.position() + std::min(column + length, line.length() - 1),
                                QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(QColor(0xD0, 0x20, 0x20));
        mark.format.setToolTip(reason);
        marks << mark;
    }
    FErrorMarks = marks;
    ShowMarks();
    FGutter->update();
}

void TDocumentEdit::ClearError() {
    if (FErrorBlock < 0) return;
    FErrorBlock = -1;
    FErrorReason.clear();
    FErrorMarks.clear();
    ShowMarks();
    FGutter->update();
}

void TDocumentEdit::ShowMarks() { setExtraSelections(FErrorMarks + FBrackets->Marks()); }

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
        QWidget::focusNextPrevChild(!back);  // the editor's own refuses while Tab types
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

QString TDocumentEdit::MarkError(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where,
                                 bool inSelection) {
    if (!where) {
        ClearError();
        return {};
    }
    int firstBlock = 0, firstColumn = 0;
    if (inSelection) {
        const int start = textCursor().selectionStart();
        const QTextBlock block = document()->findBlock(start);
        firstBlock = block.blockNumber();
        firstColumn = start - block.position();
    }
    const int block = firstBlock + where->line;
    // The location counts UTF-8 bytes of the line; the editor counts UTF-16 units.
    int column = where->line == 0 ? firstColumn : 0, length = 0;
    if (where->column >= 0 && where->line < static_cast<int>(lines.size())) {
        const std::string& line = lines[where->line];
        column += static_cast<int>(QString::fromStdString(line.substr(0, where->column)).size());
        length = static_cast<int>(QString::fromStdString(line.substr(where->column, where->length)).size());
    }
    const QString reason = QStringLiteral("第%1行: %2").arg(block + 1).arg(QString::fromStdString(where->reason));
    ShowError(block, column, length, reason);
    return reason;
}
