// TNicePreview: recorded pages in a graphics view, zoomed and panned, and printed page by page.
#include "full/NicePreview.h"

#include "full/core/PageLayout.h"

#include <QFontMetrics>
#include <QGraphicsItem>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageGap = 16;  // page pixels between pages and around them

// A font of `pointSize` points at `recordedDpi`, sized for a device of `deviceDpi` whose painter already scales
// page pixels to device pixels: so a text takes the same share of the page on the screen, a printer or a PDF.
QFont DeviceFont(const TPreviewText& text, int recordedDpi, int deviceDpi) {
    QFont font(text.Family);
    font.setPointSizeF(text.PointSize * recordedDpi / (deviceDpi > 0 ? deviceDpi : recordedDpi));
    return font;
}

// The one factor that fits a page into the printable area with its shape kept.
qreal PageScale(const QSize& page, const QSizeF& printable) {
    if (page.isEmpty()) return 1;
    return std::min(printable.width() / page.width(), printable.height() / page.height());
}

class TPageItem : public QGraphicsItem {
public:
    TPageItem(const TNicePreview& preview, int index) : FPreview(preview), FIndex(index) {}

    QRectF boundingRect() const override {
        const QSize size = FPreview.Page(FIndex).Size;
        return QRectF(0, 0, size.width() + 4, size.height() + 4);  // with its shadow
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) override {
        const TPreviewPage& page = FPreview.Page(FIndex);
        const QRectF sheet(QPointF(0, 0), QSizeF(page.Size));
        painter->fillRect(sheet.translated(4, 4), QColor(90, 90, 90));
        painter->fillRect(sheet, Qt::white);
        painter->save();
        painter->setClipRect(sheet);  // long lines end at the page edge
        TNicePreview::PaintPage(*painter, page, widget ? widget->logicalDpiY() : page.ScreenDpi);
        painter->restore();
    }

private:
    const TNicePreview& FPreview;
    int FIndex;
};

}  // namespace

void TPreviewCanvas::SetFont(const QString& family, qreal pointSize) {
    FFamily = family;
    FPointSize = pointSize;
}

int TPreviewCanvas::TextHeight(const QString& text) const {
    QFont font(FFamily);
    font.setPointSizeF(FPointSize);
    // Measured at the screen's resolution, whose pixels are the page's unit.
    return QFontMetrics(font, &FScreen).size(Qt::TextSingleLine, text).height();
}

qreal TPreviewCanvas::TextAdvance(const QString& text) const {
    QFont font(FFamily);
    font.setPointSizeF(FPointSize);
    return QFontMetricsF(font, &FScreen).horizontalAdvance(text);
}

int TPreviewCanvas::TextWidth(const QString& text) const { return static_cast<int>(std::ceil(TextAdvance(text))); }

void TPreviewCanvas::TextOut(int x, int y, const QString& text) {
    FPage.Texts.push_back({FFamily, FPointSize, QPoint(x, y), text});
}

TNicePreview::TNicePreview(QWidget* parent) : QGraphicsView(parent), FScene(new QGraphicsScene(this)) {
    setScene(FScene);
    setBackgroundBrush(QColor(160, 160, 160));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
}

TNicePreview::~TNicePreview() = default;

int TNicePreview::ScreenDpi() const {
    const int dpi = logicalDpiY();
    return dpi > 0 ? dpi : 96;
}

void TNicePreview::Clear() {
    FCanvas.reset();
    FScene->clear();
    FPages.clear();
    FScene->setSceneRect(QRectF());
    emit PageInViewChanged();
}

TPreviewCanvas& TNicePreview::NewPage() {
    if (FCanvas) FinishPage();
    FPages.push_back({FPageSize, ScreenDpi(), {}});
    FCanvas = std::make_unique<TPreviewCanvas>(FPages.back(), *this);
    return *FCanvas;
}

void TNicePreview::FinishPage() {
    if (!FCanvas) return;
    FCanvas.reset();
    const int index = PageCount() - 1;
    auto* item = new TPageItem(*this, index);
    item->setPos(0, index * (FPageSize.height() + kPageGap));
    FScene->addItem(item);
    FScene->setSceneRect(FScene->itemsBoundingRect().adjusted(-kPageGap, -kPageGap, kPageGap, kPageGap));
    ApplyZoom();
}

void TNicePreview::SetPrinterPageSize(const QPrinter* printer) {
    FPageSize = QSize(kDefaultPageWidth, kDefaultPageHeight);
    if (!printer || printer->resolution() <= 0) return;
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const int width = PrinterPixelsToScreen(qRound(paper.width()), printer->resolution(), ScreenDpi());
    const int height = PrinterPixelsToScreen(qRound(paper.height()), printer->resolution(), ScreenDpi());
    if (width > 0 && height > 0) FPageSize = QSize(width, height);
}

void TNicePreview::ZoomFitWidth() {
    FZoom.reset();
    ApplyZoom();
}

void TNicePreview::SetZoom(double factor) {
    if (!ZoomFactorAccepted(factor)) return;
    FZoom = factor;
    ApplyZoom();
}

double TNicePreview::Zoom() const { return transform().m11(); }

void TNicePreview::ApplyZoom() {
    double factor = FZoom.value_or(1.0);
    if (!FZoom) {
        const int room = viewport()->width() - 2 * kPageGap;
        if (room > 0 && FPageSize.width() > 0) factor = static_cast<double>(room) / FPageSize.width();
    }
    setTransform(QTransform::fromScale(factor, factor));
    emit PageInViewChanged();
}

void TNicePreview::SetHandMode(bool on) { setDragMode(on ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag); }

void TNicePreview::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (!FZoom) ApplyZoom();
}

void TNicePreview::PaintPage(QPainter& painter, const TPreviewPage& page, int deviceDpi) {
    painter.setPen(Qt::black);
    for (const TPreviewText& text : page.Texts) {
        painter.setFont(DeviceFont(text, page.ScreenDpi, deviceDpi));
        // Anchored at its top-left corner; the wide rectangle keeps long lines on one line.
        const QRectF box(text.At, QSizeF(1e6, page.Size.height()));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text.Text);
    }
}

bool TNicePreview::Print(QPrinter& printer) const {
    if (FPages.empty()) return true;
    printer.setDocName(Title);
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the printable page's corner. Each page is scaled by one factor in both directions, as
    // large as the printable area allows, from its top-left corner: paper of another shape (landscape) never
    // stretches the letters.
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // All pages, unless the print dialog chose a range of them.
    int first = 0;
    int last = PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage() - 1, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    DrawPages(painter, printer, printable, first, last);
    return painter.end();
}

void TNicePreview::DrawPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& printable, int first,
                             int last) const {
    for (int i = first; i <= last; ++i) {
        const TPreviewPage& page = Page(i);
        if (i > first) device.newPage();
        painter.save();
        const qreal scale = PageScale(page.Size, printable.size());
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(page.Size)));
        PaintPage(painter, page, device.logicalDpiY());
        painter.restore();
    }
}

int TNicePreview::PageInView() const {
    if (FPages.empty()) return -1;
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() >= bar->maximum()) return PageCount() - 1;
    if (bar->value() <= bar->minimum()) return 0;
    const qreal y = mapToScene(QPoint(0, viewport()->height() / 3)).y();
    const int index = static_cast<int>(std::floor((y + kPageGap / 2.0) / (FPageSize.height() + kPageGap)));
    return std::clamp(index, 0, PageCount() - 1);
}

void TNicePreview::GoToPage(int index) {
    if (FPages.empty()) return;
    index = std::clamp(index, 0, PageCount() - 1);
    const qreal top = index * (FPageSize.height() + kPageGap) - kPageGap / 2.0;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + mapFromScene(QPointF(0, top)).y());
    if (index == 0) bar->setValue(bar->minimum());
    if (index == PageCount() - 1 && index > 0 && PageInView() != index) bar->setValue(bar->maximum());
    emit PageInViewChanged();
}

void TNicePreview::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    emit PageInViewChanged();
}
