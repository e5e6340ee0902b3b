// The arithmetic of restoring a window's placement and font size from a settings file.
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

}  // namespace

int WidthFromStored(int storedWidth) { return saturated(static_cast<long long>(storedWidth) - 2); }

int HeightFromStored(int storedHeight) { return saturated(static_cast<long long>(storedHeight) + 5); }

TWindowRect ClampToScreen(const TWindowRect& wanted, const TWindowRect& available, int minimumWidth,
                          int minimumHeight) {
    TWindowRect r;
    r.Width = std::max(std::min(wanted.Width, available.Width), minimumWidth);
    r.Height = std::max(std::min(wanted.Height, available.Height), minimumHeight);
    r.Left = keepInside(wanted.Left, r.Width, available.Left, available.Width);
    r.Top = keepInside(wanted.Top, r.Height, available.Top, available.Height);
    return r;
}

int ClampFontSize(int points) { return std::clamp(points, kMinimumFontSize, kMaximumFontSize); }
