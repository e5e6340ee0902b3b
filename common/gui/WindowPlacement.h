// Placing a window from a rectangle read out of a settings file, kept on its screen's free area.
#pragma once

#include "common/WindowGeometry.h"

class QWidget;

// Moves and resizes `window` to `wanted`, held within the free area of the window's screen and above the
// window's minimum size.
void ApplyWindowRect(QWidget& window, const TWindowRect& wanted);
