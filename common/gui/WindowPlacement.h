// Placing a window: from a rectangle read out of a settings file, kept on its screen's free area; or centred
// on its screen the first time it is shown.
#pragma once

#include "common/WindowGeometry.h"

class QWidget;

// Moves and resizes `window` to `wanted`, held within the free area of the window's screen and above the
// window's minimum size.
void ApplyWindowRect(QWidget& window, const TWindowRect& wanted);

// Centres the window on its screen's free area when it is first shown (a later showing keeps where the user
// put it). A window already shown is centred now.
void CentreOnFirstShow(QWidget& window);
