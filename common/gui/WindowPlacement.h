// Placing a window so that all of it, frame included, lies within the free area of its screen: its first placement
// (centred, or at a design position) and the placement restored from a settings file both come through here.
// The frame is known only once the window manager has framed the window, so the placement is made again then.
#pragma once

#include "common/WindowGeometry.h"

class QWidget;

// Moves and resizes `window` to `wanted` (the frame's top-left corner and the inner size, as the settings files
// store them), kept within its screen's free area: now, at the first showing and once the frame is known. A window
// that is centred on its first showing takes only the size. A resizable window smaller than its minimum when the
// screen leaves no more room gets that smaller minimum.
void ApplyWindowRect(QWidget& window, const TWindowRect& wanted);

// Centres the window, moved by (offsetX, offsetY), on its screen's free area when it is first shown, kept within
// it; a later showing keeps where the user put it. A window already shown is centred now.
void CentreOnFirstShow(QWidget& window, int offsetX = 0, int offsetY = 0);

// The placement last asked for through ApplyWindowRect (or the window's design size and position), before it was
// kept within the screen.
TWindowRect WantedWindowRect(const QWidget& window);

// The frame around a shown window, as far as it is known: all zero before the window manager has framed it.
TFrameMargins FrameMarginsOf(const QWidget& window);
