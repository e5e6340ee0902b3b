// Window placement read back from a settings file: the stored size offsets undone, and the rectangle kept on the
// screen and above the window's minimum size; the font size held within a readable range.
#pragma once

struct TWindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TWindowRect&) const = default;
};

// The files store the width plus 2 and the height minus 5 (see WidthToStore, HeightToStore); reading takes them
// off again, so that a window written and read back keeps its size. Saturates instead of overflowing.
int WidthFromStored(int storedWidth);
int HeightFromStored(int storedHeight);

// The window rectangle that fits `available` (the screen's free area): no larger than it, moved inside it.
// The minimum size wins over a screen smaller than it.
TWindowRect ClampToScreen(const TWindowRect& wanted, const TWindowRect& available, int minimumWidth, int minimumHeight);

// Font sizes in points that a window accepts from a settings file.
inline constexpr int kMinimumFontSize = 1;
inline constexpr int kMaximumFontSize = 500;
int ClampFontSize(int points);
