// Placing a window from a rectangle read out of a settings file, kept on its screen's free area.
#include "common/gui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void ApplyWindowRect(QWidget& window, const TWindowRect& wanted) {
    TWindowRect placed = wanted;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        placed = ClampToScreen(wanted, {free.x(), free.y(), free.width(), free.height()}, window.minimumWidth(),
                               window.minimumHeight());
    }
    window.move(placed.Left, placed.Top);
    window.resize(placed.Width, placed.Height);
}
