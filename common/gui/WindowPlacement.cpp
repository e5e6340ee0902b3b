// Placing a window from a rectangle of the settings, or centred at its first showing.
#include "common/gui/WindowPlacement.h"

#include <QEvent>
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

namespace {

// Removes itself after the first showing of its window.
class TCentreOnFirstShow : public QObject {
public:
    explicit TCentreOnFirstShow(QWidget& window) : QObject(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        // A window shown maximised is centred at its first normal showing instead.
        if (event->type() == QEvent::Show && !window->isMaximized()) {
            Centre(*window);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

public:
    static void Centre(QWidget& window) {
        // The frame counts, so that it is the whole window that is centred.
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
};

}  // namespace

void CentreOnFirstShow(QWidget& window) {
    if (window.isVisible()) {
        TCentreOnFirstShow::Centre(window);
        return;
    }
    window.installEventFilter(new TCentreOnFirstShow(window));
}
