// Window placement: the stored size offsets of the settings files undone, and a window's rectangle, frame included,
// kept within the screen's free area; the font size held within a readable range.
#pragma once

// As Qt gives a top-level window's placement: Left and Top are the frame's top-left corner, Width and Height the
// size inside the frame (the size the settings files store).
struct TWindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TWindowRect&) const = default;
};

// The window manager's frame around a window: title bar and borders.
struct TFrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TFrameMargins&) const = default;
};

// The files store the width plus 2 and the height minus 5 (see WidthToStore, HeightToStore); reading takes them
// off again, so that a window written and read back keeps its size. Saturates instead of overflowing.
int WidthFromStored(int storedWidth);
int HeightFromStored(int storedHeight);

// The placement of a window that wants `wanted` and has the frame `frame`, such that the whole window, frame
// included, lies within `available` (the screen's free area): the size held at the minimum or above, but shrunk to
// the room the screen leaves when that is smaller (the title bar must stay reachable), at least one pixel; then moved
// inside. A frame larger than the screen keeps its top-left corner on it.
TWindowRect PlaceWithinScreen(const TWindowRect& wanted, const TWindowRect& available, const TFrameMargins& frame,
                              int minimumWidth, int minimumHeight);

// The placement that centres a window of the given inner size, frame included, on `available`, moved by
// (`offsetX`, `offsetY`); to be kept within the screen by PlaceWithinScreen.
TWindowRect CentredOnScreen(int width, int height, const TWindowRect& available, const TFrameMargins& frame,
                            int offsetX = 0, int offsetY = 0);

// Font sizes in points that a window accepts from a settings file.
inline constexpr int kMinimumFontSize = 1;
inline constexpr int kMaximumFontSize = 500;
int ClampFontSize(int points);
