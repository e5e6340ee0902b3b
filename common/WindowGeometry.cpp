// The arithmetic of placing a window within the screen and of restoring its placement and font size from a
// settings file.
#include "common/WindowGeometry.h"

#include <algorithm>
#include <climits>

namespace {

int saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The start of a span of `length` placed at `start` and kept inside [from, from + room).
int keepInside(int start, int length, int from, int room) {
    const long long last = static_cast<long long>(from) + room - length;
    if (last < from) return from;  // larger than the room: its start edge stays visible
    return saturated(std::clamp<long long>(start, from, last));
}

// The inner length along one axis: at the minimum or above, within the room the frame leaves, at least 1.
int fitLength(int wanted, int minimum, int available, int frameBefore, int frameAfter) {
    const long long room = static_cast<long long>(available) - frameBefore - frameAfter;
    const long long length = std::min<long long>(std::max(wanted, minimum), room);
    return saturated(std::max<long long>(length, 1));
}

}  // namespace

int WidthFromStored(int storedWidth) { return saturated(static_cast<long long>(storedWidth) - 2); }

int HeightFromStored(int storedHeight) { return saturated(static_cast<long long>(storedHeight) + 5); }

TWindowRect PlaceWithinScreen(const TWindowRect& wanted, const TWindowRect& available, const TFrameMargins& frame,
                              int minimumWidth, int minimumHeight) {
    TWindowRect r;
    r.Width = fitLength(wanted.Width, minimumWidth, available.Width, frame.Left, frame.Right);
    r.Height = fitLength(wanted.Height, minimumHeight, available.Height, frame.Top, frame.Bottom);
    r.Left = keepInside(wanted.Left, saturated(static_cast<long long>(r.Width) + frame.Left + frame.Right),
                        available.Left, available.Width);
    r.Top = keepInside(wanted.Top, saturated(static_cast<long long>(r.Height) + frame.Top + frame.Bottom),
                       available.Top, available.Height);
    return r;
}

TWindowRect CentredOnScreen(int width, int height, const TWindowRect& available, const TFrameMargins& frame,
                            int offsetX, int offsetY) {
    const auto start = [](int from, int room, long long outer, int offset) {
        return saturated(from + (room - outer) / 2 + offset);
    };
    return {start(available.Left, available.Width, static_cast<long long>(width) + frame.Left + frame.Right, offsetX),
            start(available.Top, available.Height, static_cast<long long>(height) + frame.Top + frame.Bottom, offsetY),
            width, height};
}

int ClampFontSize(int points) { return std::clamp(points, kMinimumFontSize, kMaximumFontSize); }
