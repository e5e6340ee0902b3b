// Checks a screenshot of Numlet's main window for what a user must see: running totals at the editor's right edge,
// readable, on at least the given number of lines, and the document in more than one text colour.
// Usage: screenshot_check SHOT.png MIN_TOTALS [dark | SAME.png]
// With "dark", the editor's background must also be dark and its text readable on it (a dark skin's document).
// With a second screenshot of the same window, the right half of its editor, where the totals are, must be the
// same pixel for pixel: a window just opened or resized shows what it shows after an edit.
// It compares no stored picture: it finds the editor as the largest area of one colour (the document's
// background, which the totals margin shares) and reads the ink inside it.
#include "common/Contrast.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// How far a pixel lies from the background; below this it is no ink (a glyph's faint edge, a frame line).
constexpr double kInkDistance = 60;
// The totals end kPadding (6) pixels before the margin's right edge; a glyph's last ink column may fall short.
constexpr int kRightPaddingMin = 3, kRightPaddingMax = 12;
// Syntax colours: ink this strong is a glyph's core, whose hue is the colour it was drawn in.
constexpr double kStrongInk = 0.7;
constexpr int kHueBin = 10, kHueApart = 40, kHuePixels = 30;
constexpr int kReadablePixels = 500;

struct TFailure {
    std::string text;
};

TRgbColor RgbOf(QRgb p) {
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

double Distance(QRgb a, QRgb b) {
    const double r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return std::sqrt(r * r + g * g + bl * bl);
}

QRgb MostCommonColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The bounding box of the largest 4-connected area of `colour`: the editor's viewport with the totals margin.
QRect LargestArea(const QImage& image, QRgb colour) {
    const int w = image.width(), h = image.height();
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> stack;
    QRect best;
    long bestSize = 0;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || image.pixel(start % w, start / w) != colour) continue;
        QRect box(start % w, start / w, 1, 1);
        long size = 0;
        stack.push_back(start);
        seen[start] = 1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            ++size;
            box |= QRect(x, y, 1, 1);
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int n = ny * w + nx;
                if (seen[n] || image.pixel(nx, ny) != colour) continue;
                seen[n] = 1;
                stack.push_back(n);
            }
        }
        if (size > bestSize) bestSize = size, best = box;
    }
    return best;
}

// The editor's ink relative to its strongest: 0 for the background, 1 for the darkest glyph core.
struct TInk {
    const QImage& image;
    QRgb background;
    double strongest = 1;

    double At(int x, int y) const { return Distance(image.pixel(x, y), background) / strongest; }
    bool IsInk(int x, int y) const { return Distance(image.pixel(x, y), background) >= kInkDistance; }
};

// Lines with a total: runs of rows whose ink near the right edge ends where right-aligned totals end and whose
// glyph cores reach the readable contrast. Clipped text reaching the edge fails the check.
int CountTotals(const TInk& ink, const QRect& editor) {
    const int right = editor.right();
    for (int y = editor.top(); y <= editor.bottom(); ++y)
        for (int x = right - kRightPaddingMin + 1; x <= right; ++x)
            if (ink.IsInk(x, y))
                throw TFailure{"ink at the editor's right edge: text where the totals margin should be"};

    int totals = 0;
    bool inLine = false;
    int lastInk = 0;
    double best = 0;  // the line's highest contrast to the background
    auto endLine = [&](int y) {
        if (!inLine) return;
        inLine = false;
        const int padding = right - lastInk;
        if (padding < kRightPaddingMin || padding > kRightPaddingMax)
            throw TFailure{"the line ending at row " + std::to_string(y) + " does not end where totals end (" +
                           std::to_string(padding) + " pixels before the edge)"};
        if (best < kMinTextContrast)
            throw TFailure{"the line ending at row " + std::to_string(y) + " at the right edge is not readable (" +
                           std::to_string(best) + ":1)"};
        ++totals;
    };
    // Where the last digits of a total lie: a strip a few digits wide before the padding.
    const int stripLeft = right - kRightPaddingMax - 40;
    for (int y = editor.top(); y <= editor.bottom(); ++y) {
        bool rowHasInk = false;
        for (int x = stripLeft; x <= right; ++x) {
            if (!ink.IsInk(x, y)) continue;
            if (!inLine) inLine = true, lastInk = x, best = 0;
            rowHasInk = true;
            lastInk = std::max(lastInk, x);
            best = std::max(best, ContrastRatio(RgbOf(ink.image.pixel(x, y)), RgbOf(ink.background)));
        }
        if (!rowHasInk) endLine(y);
    }
    endLine(editor.bottom());
    return totals;
}

// The hues of the glyph cores, in bins of kHueBin degrees; fails unless two hues at least kHueApart apart each
// colour kHuePixels pixels.
std::pair<int, int> TextHues(const TInk& ink, const QRect& editor) {
    std::vector<int> bins(360 / kHueBin, 0);
    for (int y = editor.top(); y <= editor.bottom(); ++y)
        for (int x = editor.left(); x <= editor.right(); ++x) {
            if (ink.At(x, y) < kStrongInk) continue;
            const int hue = QColor(ink.image.pixel(x, y)).hsvHue();
            if (hue >= 0) ++bins[hue / kHueBin];
        }
    const int first = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    int second = -1;
    for (int b = 0; b < static_cast<int>(bins.size()); ++b) {
        const int apart = std::abs(b - first) * kHueBin;
        if (std::min(apart, 360 - apart) < kHueApart || bins[b] < kHuePixels) continue;
        if (second < 0 || bins[b] > bins[second]) second = b;
    }
    if (bins[first] < kHuePixels || second < 0)
        throw TFailure{"the document's text has one colour (hue " + std::to_string(first * kHueBin) +
                       "): no syntax colours"};
    return {first * kHueBin, second * kHueBin};
}

// The editor of a dark skin: a dark background, and text that reaches the readable contrast on it.
void CheckDarkAndReadable(const QImage& image, const QRect& editor, QRgb background) {
    const TRgbColor base = RgbOf(background);
    if (!IsDarkBackground(base) || RelativeLuminance(base) > 0.05)
        throw TFailure{"the editor's background " + QColor(background).name().toStdString() + " is not dark"};
    int readable = 0;
    for (int y = editor.top(); y <= editor.bottom(); ++y)
        for (int x = editor.left(); x <= editor.right(); ++x) {
            if (ContrastRatio(RgbOf(image.pixel(x, y)), base) >= kMinTextContrast) ++readable;
        }
    // The glyphs' cores: a document of a dozen lines has thousands of them; unreadable text has none.
    if (readable < kReadablePixels)
        throw TFailure{"only " + std::to_string(readable) + " pixels of the text reach " +
                       std::to_string(kMinTextContrast) + ":1 on the background"};
}

// The right half of the editor, where the totals are, differs between the two shots: how many pixels, and where.
void CompareTotalsColumn(const QImage& image, const QImage& other, const QRect& editor) {
    if (other.size() != image.size())
        throw TFailure{"the second shot is " + std::to_string(other.width()) + "x" + std::to_string(other.height()) +
                       ", not " + std::to_string(image.width()) + "x" + std::to_string(image.height())};
    const QRect column(QPoint(editor.center().x(), editor.top()), editor.bottomRight());
    QRect differing;
    long count = 0;
    for (int y = column.top(); y <= column.bottom(); ++y)
        for (int x = column.left(); x <= column.right(); ++x)
            if (image.pixel(x, y) != other.pixel(x, y)) ++count, differing |= QRect(x, y, 1, 1);
    if (count > 0)
        throw TFailure{"the totals column differs from the second shot in " + std::to_string(count) +
                       " pixels, within " + std::to_string(differing.width()) + "x" +
                       std::to_string(differing.height()) + " at " + std::to_string(differing.x()) + "," +
                       std::to_string(differing.y())};
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool dark = argc == 4 && std::string(argv[3]) == "dark";
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: screenshot_check SHOT.png MIN_TOTALS [dark | SAME.png]\n");
        return 64;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "screenshot_check: cannot read %s\n", argv[1]);
        return 1;
    }
    const int wanted = std::atoi(argv[2]);
    try {
        TInk ink{image, MostCommonColour(image)};
        const QRect editor = LargestArea(image, ink.background);
        if (editor.width() < 200 || editor.height() < 100) throw TFailure{"no editor area found"};
        if (dark) CheckDarkAndReadable(image, editor, ink.background);
        double strongest = 0;
        for (int y = editor.top(); y <= editor.bottom(); ++y)
            for (int x = editor.left(); x <= editor.right(); ++x)
                strongest = std::max(strongest, Distance(image.pixel(x, y), ink.background));
        if (strongest < kInkDistance) throw TFailure{"the editor is empty"};
        ink.strongest = strongest;
        const int totals = CountTotals(ink, editor);
        if (totals < wanted)
            throw TFailure{std::to_string(totals) + " lines with totals, expected at least " + std::to_string(wanted)};
        const auto [hue, otherHue] = TextHues(ink, editor);
        if (argc == 4 && !dark) {
            const QImage other = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
            if (other.isNull()) throw TFailure{std::string("cannot read ") + argv[3]};
            CompareTotalsColumn(image, other, editor);
        }
        std::printf("screenshot_check: %s: editor %dx%d at %d,%d; %d totals; text hues %d and %d\n", argv[1],
                    editor.width(), editor.height(), editor.x(), editor.y(), totals, hue, otherHue);
    } catch (const TFailure& failure) {
        std::fprintf(stderr, "screenshot_check: %s: %s\n", argv[1], failure.text.c_str());
        return 1;
    }
    return 0;
}
