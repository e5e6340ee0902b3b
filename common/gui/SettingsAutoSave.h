// Writes a window's settings soon after one of them changes, not only at closing, so a crash or a kill keeps
// them: a changed value at once (changes in one go coalesced), the window's placement once it stops moving.
#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

class TSettingsAutoSave : public QObject {
public:
    static constexpr int kPlacementDelayMs = 1000;

    // `save` writes the settings (it may skip a write that would change nothing). Moves, resizes and state
    // changes of `window` are watched from construction on.
    TSettingsAutoSave(QWidget& window, std::function<void()> save, int placementDelayMs = kPlacementDelayMs);

    // A setting changed: written once control returns to the event loop.
    void Changed();
    // A control whose font and colours are settings: their changes count as Changed.
    void WatchLook(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> FSave;
    QTimer* FSoon;
    QTimer* FPlacement;
};
