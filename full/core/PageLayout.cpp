// Page arithmetic of printing: line placement, printer paper in screen pixels and the zoom entries.
#include "full/core/PageLayout.h"

#include <algorithm>
#include <cmath>

// The height is truncated toward zero, for example 15 × 1.2 = 18.
int PrintLineHeight(int sampleTextHeight) { return static_cast<int>(sampleTextHeight * 1.2); }

// Returns at least 1, even for a zero line height or a page smaller than one line. For example,
// (1000 − 50 − 50) / 18 gives 50.
int LinesPerPage(int pageHeight, const TPageMargins& margins, int lineHeight) {
    const int usable = pageHeight - margins.Top - margins.Bottom;
    if (lineHeight <= 0 || usable < lineHeight) return 1;
    return usable / lineHeight;
}

std::vector<TLaidOutPage> LayOutLines(const std::vector<std::string>& lines, int pageHeight,
                                      const TPageMargins& margins, int lineHeight) {
    std::vector<TLaidOutPage> pages;
    const int usable = pageHeight - margins.Top - margins.Bottom;
    // A remaining height below the line height begins a new page, so the first line always does.
    int remaining = -1;
    for (const std::string& line : lines) {
        if (pages.empty() || remaining < lineHeight) {
            pages.emplace_back();
            remaining = usable;
        }
        // y is the top margin plus the height already used. With usable 900 and line height 18,
        // lines sit at +0, +18, and so on, and the 51st starts a new page.
        pages.back().push_back({margins.Left, margins.Top + (usable - remaining), line});
        remaining -= lineHeight;
    }
    return pages;
}

// Always returns at least one piece, and a trailing tab adds an empty one: "a\tb\t" gives "a",
// "b", "".
std::vector<std::string> SplitAtTabs(std::string_view line) {
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == '\t')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// Returns the next stop strictly after x. With a distance of 8, x = 16 gives 24 and x = 0 gives 8.
int NextTabStop(int x, int tabDistance) {
    if (tabDistance <= 0) return x;
    if (x < 0) return 0;
    return (x / tabDistance + 1) * tabDistance;
}

int PrintTabDistance(double editorTabDistance, double editorDigitWidth, double printDigitWidth) {
    if (editorDigitWidth <= 0 || printDigitWidth <= 0) return 0;
    // The editor's tab width is turned into whole digit columns, at least 1. For example 80 / 10
    // gives 8 columns, and 8 × 12 gives 96 print pixels.
    const long columns = std::max(1L, std::lround(editorTabDistance / editorDigitWidth));
    return static_cast<int>(std::lround(columns * printDigitWidth));
}

int PrinterPixelsToScreen(int printerPixels, int printerDpi, int screenDpi) {
    if (printerDpi <= 0) return 0;
    // For example, 4960 printer pixels at 600 dpi become 793.6 at 96 dpi, which rounds to 794.
    return static_cast<int>(std::lround(static_cast<double>(printerPixels) / printerDpi * screenDpi));
}

std::span<const TZoomEntry> ZoomEntries() {
    static constexpr TZoomEntry kEntries[] = {
        {"15%", 0.15},  {"30%", 0.3},  {"50%", 0.5},  {"75%", 0.75}, {"100%", std::nullopt},
        {"125%", 1.25}, {"150%", 1.5}, {"200%", 2.0}, {"300%", 3.0}, {"400%", 4.0},
    };
    return kEntries;
}

// Both bounds are excluded, so 0.1 and 5 are refused. Every factor in ZoomEntries lies inside this
// range.
bool ZoomFactorAccepted(double factor) { return factor > 0.1 && factor < 5; }
