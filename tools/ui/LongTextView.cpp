// TLongTextView: rows of equal length painted from the one string, selection by mouse and keyboard, copy.
#include "tools/ui/LongTextView.h"

#include "common/gui/Clipboard.h"
#include "common/gui/DarkPalette.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Blank pixels kept on each side of the viewport. charactersPerRow, the painted rows and
// positionAt all subtract it, so drawing and hit-testing stay in step.
constexpr int kMargin = 3;

}  // namespace

// Every digit needs the same advance, because characterWidth and all row arithmetic assume it, so
// the view uses the fixed-pitch system font. There is no horizontal scroll bar because rows wrap
// to the width instead.
TLongTextView::TLongTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Resets the selection and scrolls to the top, since old positions may lie past the new text's
// end. The scroll range is recomputed before the repaint.
void TLongTextView::setPlainText(QString text) {
    FText = std::move(text);
    FAnchor = FCursor = 0;
    verticalScrollBar()->setValue(0);
    updateScrollBar();
    viewport()->update();
}

// std::minmax orders the two ends, so a selection dragged backwards (anchor 10, cursor 4) still
// gives mid(4, 6).
QString TLongTextView::selectedOrAll() const {
    if (FAnchor == FCursor) return FText;
    const auto [from, to] = std::minmax(FAnchor, FCursor);
    return FText.mid(from, to - from);
}

void TLongTextView::selectAll() {
    FAnchor = 0;
    FCursor = FText.size();
    viewport()->update();
}

void TLongTextView::copy() const { CopyToClipboard(selectedOrAll()); }

qreal TLongTextView::characterWidth() const {
    // The advance of a digit is fractional in most fonts: rounding it would let a row run past the right edge and
    // put mouse positions a digit off what is drawn. Measured over a run, as the rows are drawn.
    constexpr int kRun = 64;
    // Example: if 64 zeros measure 448.0 pixels, each digit is 7.0. The floor of 1 keeps every
    // division by this value away from zero.
    return std::max(qreal(1), QFontMetricsF(font()).horizontalAdvance(QString(kRun, QLatin1Char('0'))) / kRun);
}

int TLongTextView::charactersPerRow() const {
    // A 300-pixel viewport with margins of 3 and 7.0-pixel digits gives floor(294 / 7) = 42 per
    // row. The result is at least 1 even when the view is narrower than one digit.
    return std::max(1, int(std::floor((viewport()->width() - 2 * kMargin) / characterWidth())));
}

int TLongTextView::rowCount() const {
    const qsizetype perRow = charactersPerRow();
    // Ceiling division: 100 characters at 42 per row give 3 rows, and an empty text gives 0.
    return static_cast<int>((FText.size() + perRow - 1) / perRow);
}

void TLongTextView::updateScrollBar() {
    // Counts the rows fully in view, at least 1. The range ends where the last row sits at the
    // bottom, and each step is one row, so the scroll value is the first row painted.
    const int visibleRows = std::max(1, (viewport()->height() - 2 * kMargin) / fontMetrics().lineSpacing());
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - visibleRows));
    verticalScrollBar()->setPageStep(visibleRows);
    verticalScrollBar()->setSingleStep(1);
}

// A width change moves characters between rows, so the row count and the scroll range are
// recomputed on every resize.
void TLongTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void TLongTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const int perRow = charactersPerRow();
    const qreal charWidth = characterWidth();
    const int lineHeight = metrics.lineSpacing();
    const auto [selFrom, selTo] = std::minmax(FAnchor, FCursor);
    const int firstRow = verticalScrollBar()->value();
    // Only the rows from the scroll value down to the bottom edge are laid out, so painting cost
    // does not grow with the text's length.
    for (int y = kMargin, row = firstRow; y < viewport()->height(); y += lineHeight, ++row) {
        const qsizetype start = qsizetype(row) * perRow;
        if (start >= FText.size()) break;
        const QStringView line = QStringView(FText).mid(start, std::min<qsizetype>(perRow, FText.size() - start));
        // The selection ends are put in the row's own coordinates and clamped to it. A selection
        // from 30 to 50 in rows of 42 gives 30..42 in the first row and 0..8 in the second.
        const qsizetype from = std::clamp(selFrom - start, qsizetype(0), line.size());
        const qsizetype to = std::clamp(selTo - start, qsizetype(0), line.size());
        if (from < to)
            painter.fillRect(QRectF(kMargin + qreal(from) * charWidth, y, qreal(to - from) * charWidth, lineHeight),
                             palette().highlight());
        painter.setPen(ReadableText(palette().color(QPalette::Text), palette().color(QPalette::Base)));
        // The whole row is drawn in the normal colour first. The selected run is then drawn again
        // over the highlight, placed by characterWidth so it lands on the same pixels.
        painter.drawText(kMargin, y + metrics.ascent(), line.toString());
        if (from < to) {
            painter.setPen(
                ReadableText(palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight)));
            painter.drawText(QPointF(kMargin + qreal(from) * charWidth, y + metrics.ascent()),
                             line.mid(from, to - from).toString());
        }
    }
}

qsizetype TLongTextView::positionAt(const QPoint& point) const {
    const int perRow = charactersPerRow();
    const qreal charWidth = characterWidth();
    // A click in the top margin counts as the first visible row. A row below the text is brought
    // back to the text's end by the min on the return.
    const int row = verticalScrollBar()->value() + std::max(0, point.y() - kMargin) / fontMetrics().lineSpacing();
    // The column is rounded, so a click past a digit's middle puts the cursor after that digit. A
    // column equal to perRow is the end of that row.
    const int column = std::clamp(int(std::lround((point.x() - kMargin) / charWidth)), 0, perRow);
    return std::min(FText.size(), qsizetype(row) * perRow + column);
}

void TLongTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    FCursor = positionAt(event->position().toPoint());
    // A Shift-click extends the selection from the existing anchor, while a plain click collapses
    // it at the click.
    if (!(event->modifiers() & Qt::ShiftModifier)) FAnchor = FCursor;
    viewport()->update();
}

void TLongTextView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging selects only while the left button is held. The anchor stays where the press put
    // it.
    if (!(event->buttons() & Qt::LeftButton)) return;
    FCursor = positionAt(event->position().toPoint());
    viewport()->update();
}

void TLongTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TLongTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Copy is disabled on empty text. Otherwise it copies the selection, or everything when
    // nothing is selected, as selectedOrAll does.
    QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, &TLongTextView::copy);
    copyAction->setEnabled(!FText.isEmpty());
    menu.addAction(QStringLiteral("全选(&A)"), this, &TLongTextView::selectAll);
    menu.exec(event->globalPos());
}
