// Window-free page arithmetic of printing: lines laid out on pages, printer paper in screen pixels, zoom entries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TPageMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;  // not used by the layout: long lines run on towards the page edge
    int Bottom = 0;
};

struct TPlacedLine {
    int X = 0;  // top-left corner of the text, in screen pixels of the page
    int Y = 0;
    std::string Text;
};

using TLaidOutPage = std::vector<TPlacedLine>;

// Line height of the print font: the height of its sample text "9大Ag" times 1.2, truncated to whole pixels.
int PrintLineHeight(int sampleTextHeight);
inline constexpr std::string_view kPrintSampleText = "9大Ag";

// How many lines one page holds: the usable height (page height less top and bottom margins) divided by the line
// height, rounded down, but at least one (a line taller than the usable height still gets a page of its own).
int LinesPerPage(int pageHeight, const TPageMargins& margins, int lineHeight);

// The page arithmetic of RenderLinesToPreview: each line, unwrapped and in order, at the left margin, one line height
// below the one before; a line that no longer fits begins a new page at the top margin. No lines give no pages.
std::vector<TLaidOutPage> LayOutLines(const std::vector<std::string>& lines, int pageHeight,
                                      const TPageMargins& margins, int lineHeight);

// Tabs: a line is drawn as the pieces between its tabs; each piece after a tab begins at the next tab stop, which
// lie every `tabDistance` pixels from the left margin. NextTabStop gives the first stop after `x` (in pixels from
// the margin); a piece that ends exactly on a stop still moves to the following one, as an editor's tab does.
std::vector<std::string> SplitAtTabs(std::string_view line);
int NextTabStop(int x, int tabDistance);

// The tab distance in pixels of the print font for the editor's: as many print digits as the editor's tab stops
// hold editor digits (at least one), so tab-aligned columns stay aligned on paper.
int PrintTabDistance(double editorTabDistance, double editorDigitWidth, double printDigitWidth);

// A printer's paper length in screen pixels: printer pixels / printer dpi * screen dpi, to the nearest pixel.
int PrinterPixelsToScreen(int printerPixels, int printerDpi, int screenDpi);

// The page size when the printer cannot be asked: 8.5 by 11 inches at 96 dots per inch.
inline constexpr int kDefaultPageWidth = 816;
inline constexpr int kDefaultPageHeight = 1056;

// The zoom list of the preview window. A factor of nothing means "fit the page width".
struct TZoomEntry {
    std::string_view Text;
    std::optional<double> Factor;
};
std::span<const TZoomEntry> ZoomEntries();
inline constexpr std::string_view kFitWidthEntry = "100%";

// The preview control takes a custom zoom factor only strictly between 0.1 and 5.
bool ZoomFactorAccepted(double factor);
