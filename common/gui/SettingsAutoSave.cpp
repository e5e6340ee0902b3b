// TSettingsAutoSave: two single-shot timers, one for values and one, restarted by every move, for placement.
#include "common/gui/SettingsAutoSave.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TSettingsAutoSave::TSettingsAutoSave(QWidget& window, std::function<void()> save, int placementDelayMs)
    : QObject(&window), FSave(std::move(save)), FSoon(new QTimer(this)), FPlacement(new QTimer(this)) {
    // A zero-interval single-shot timer: several Changed calls before control returns to the event
    // loop restart the same timer, so they cause one save.
    FSoon->setSingleShot(true);
    FSoon->setInterval(0);
    FPlacement->setSingleShot(true);
    FPlacement->setInterval(placementDelayMs);
    connect(FSoon, &QTimer::timeout, this, [this] {
        // FSave writes all settings, placement included, so a pending placement save would only
        // repeat this write.
        FPlacement->stop();  // written with the value
        FSave();
    });
    connect(FPlacement, &QTimer::timeout, this, [this] { FSave(); });
    window.installEventFilter(this);
}

void TSettingsAutoSave::Changed() { FSoon->start(); }

void TSettingsAutoSave::WatchLook(QWidget& control) { control.installEventFilter(this); }

// Watches the window and every control given to WatchLook. Each move or resize restarts the delay,
// so a drag is saved once, placementDelayMs after the last move.
bool TSettingsAutoSave::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: FPlacement->start(); break;
        case QEvent::FontChange:
        case QEvent::PaletteChange: Changed(); break;
        default: break;
    }
    // The base filter does not consume the event, so the watched widget still receives every
    // event.
    return QObject::eventFilter(watched, event);
}
