// TNicePreview: the print-preview control: recorded pages of one size, zoom, hand-mode panning and printing.
#pragma once

#include <QGraphicsView>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;

// One text drawn on a page: its font and top-left corner in screen pixels of the page.
struct TPreviewText {
    QString Family;
    qreal PointSize = 0;
    QPoint At;
    QString Text;
};

// A recorded page. ScreenDpi is the resolution its pixels and point sizes were recorded at.
struct TPreviewPage {
    QSize Size;
    int ScreenDpi = 96;
    std::vector<TPreviewText> Texts;
};

// The drawing surface of a page being recorded; its unit is the screen pixel.
class TPreviewCanvas {
public:
    TPreviewCanvas(TPreviewPage& page, const QPaintDevice& screen) : FPage(page), FScreen(screen) {}
    void SetFont(const QString& family, qreal pointSize);
    QString FontName() const { return FFamily; }
    qreal FontSize() const { return FPointSize; }
    int TextHeight(const QString& text) const;
    qreal TextAdvance(const QString& text) const;
    int TextWidth(const QString& text) const;  // the advance, rounded up
    void TextOut(int x, int y, const QString& text);

private:
    TPreviewPage& FPage;
    const QPaintDevice& FScreen;
    QString FFamily;
    qreal FPointSize = 8;
};

class TNicePreview : public QGraphicsView {
    Q_OBJECT
public:
    explicit TNicePreview(QWidget* parent = nullptr);
    ~TNicePreview() override;

    // Settings.
    QString Title;
    int MarginLeft = 96;
    int MarginTop = 96;
    int MarginRight = 96;
    int MarginBottom = 96;

    // The page list.
    void Clear();
    TPreviewCanvas& NewPage();  // an empty page of the current page size, shown once finished
    void FinishPage();
    int PageCount() const { return static_cast<int>(FPages.size()); }
    const TPreviewPage& Page(int index) const { return FPages[static_cast<size_t>(index)]; }

    // Page size in screen pixels; SetPrinterPageSize takes the printer's physical paper, 8.5 by 11 inches when
    // there is no printer to ask.
    QSize PageSize() const { return FPageSize; }
    void SetPageSize(const QSize& size) { FPageSize = size; }
    void SetPrinterPageSize(const QPrinter* printer);
    int ScreenDpi() const;

    // Views: fit the page width, or a zoom factor (ignored unless between 0.1 and 5).
    void ZoomFitWidth();
    void SetZoom(double factor);
    bool FitsWidth() const { return !FZoom.has_value(); }
    double Zoom() const;  // the scale shown, also when fitting the width

    // Hand mode: dragging pans the view.
    void SetHandMode(bool on);
    bool HandMode() const { return dragMode() == QGraphicsView::ScrollHandDrag; }

    // Prints all pages (or the printer's page range) as one job named Title, each page scaled uniformly to fit the
    // printable page from its top-left corner; nothing without pages.
    // False when the printer could not be opened.
    bool Print(QPrinter& printer) const;
    // Draws pages first to last (0-based) on an opened paged device (a printer or a PDF writer) the same way.
    void DrawPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& printable, int first, int last) const;

    // The page in view (0-based; -1 without pages): the one a third down the view, the first one with the view at
    // its start and the last one with the view at its end. GoToPage brings a page's top to the top of the view.
    int PageInView() const;
    void GoToPage(int index);

signals:
    void PageInViewChanged();

public:
    // Draws a recorded page with its top-left corner at the painter's origin, in page pixels.
    static void PaintPage(QPainter& painter, const TPreviewPage& page, int deviceDpi);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ApplyZoom();

    QGraphicsScene* FScene = nullptr;
    std::vector<TPreviewPage> FPages;
    std::unique_ptr<TPreviewCanvas> FCanvas;  // the surface of the page last begun, until it is finished
    QSize FPageSize{816, 1056};
    std::optional<double> FZoom;  // nothing: fit the page width
};
