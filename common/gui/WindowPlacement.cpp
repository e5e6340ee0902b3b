// Placing a window within its screen's free area, frame included, and placing it again once it is framed.
#include "common/gui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The frame of the window framed last: the best guess for a window not framed yet, since a window manager frames
// a program's windows alike.
TFrameMargins& LastFrameSeen() {
    static TFrameMargins frame;
    return frame;
}

TWindowRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// While the window manager reparents a window, its frame and inner rectangles may briefly disagree wildly; no
// real title bar or border is negative or this large.
bool Plausible(const TFrameMargins& m) {
    constexpr int kLargest = 100;
    for (int side : {m.Left, m.Top, m.Right, m.Bottom})
        if (side < 0 || side > kLargest) return false;
    return true;
}

// One per placed window: what it asked for, and whether its frame has been taken into account.
class TPlacementKeeper : public QObject {
public:
    explicit TPlacementKeeper(QWidget& window) : QObject(&window), FWindow(window) { window.installEventFilter(this); }

    static TPlacementKeeper& Of(QWidget& window) {
        if (TPlacementKeeper* keeper = Find(window)) return *keeper;
        return *new TPlacementKeeper(window);
    }

    static TPlacementKeeper* Find(const QWidget& window) {
        for (QObject* child : window.children())
            if (auto* keeper = dynamic_cast<TPlacementKeeper*>(child)) return keeper;
        return nullptr;
    }

    void Want(const TWindowRect& wanted) {
        FWanted = wanted;
        FHasWanted = true;
    }
    // Until a placement is asked for, the window's own (its design size, set after the keeper was made).
    TWindowRect Wanted() const {
        return FHasWanted ? FWanted : TWindowRect{FWindow.x(), FWindow.y(), FWindow.width(), FWindow.height()};
    }

    void Centre(int offsetX, int offsetY) {
        FCentred = true;
        FOffsetX = offsetX;
        FOffsetY = offsetY;
    }

    void Place() {
        const QScreen* screen = FWindow.screen() ? FWindow.screen() : QGuiApplication::primaryScreen();
        if (!screen || FWindow.isMaximized() || FWindow.isFullScreen()) return;
        // A layout that fixes the window's size does so as it is activated: the size placed must be that one.
        if (FWindow.layout()) FWindow.layout()->activate();
        const TWindowRect available = RectOf(screen->availableGeometry());
        const TFrameMargins known = FrameMarginsOf(FWindow);
        const bool framed = known != TFrameMargins{} && Plausible(known);
        FFrameKnown = FFrameKnown || framed;
        FPlacedWithFrame = FFrameKnown;  // before the moves below, whose events come back here
        const TFrameMargins frame = framed ? known : LastFrameSeen();
        const TWindowRect asked = Wanted();
        const TWindowRect wanted =
            FCentred ? CentredOnScreen(asked.Width, asked.Height, available, frame, FOffsetX, FOffsetY) : asked;
        const TWindowRect placed =
            PlaceWithinScreen(wanted, available, frame, FWindow.minimumWidth(), FWindow.minimumHeight());
        const bool resizable = FWindow.minimumSize() != FWindow.maximumSize();
        if (resizable && (placed.Width < FWindow.minimumWidth() || placed.Height < FWindow.minimumHeight()))
            FWindow.setMinimumSize(std::min(placed.Width, FWindow.minimumWidth()),
                                   std::min(placed.Height, FWindow.minimumHeight()));
        FWindow.resize(placed.Width, placed.Height);
        FWindow.move(placed.Left, placed.Top);
        FPlacedSize = FWindow.size();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &FWindow) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!FShown && !FWindow.isMaximized()) {
                    FShown = true;
                    Place();
                }
                break;
            case QEvent::WindowStateChange:
                // A window first shown maximised is placed when it first turns normal.
                if (!FShown && FWindow.isVisible() && !FWindow.isMaximized() && !FWindow.isFullScreen()) {
                    FShown = true;
                    Place();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // The window manager has framed the window: placed again with the real frame, once; unless the
                // user has already resized it (a window of fixed size cannot have been).
                if (FShown && !FPlacedWithFrame) {
                    const TFrameMargins known = FrameMarginsOf(FWindow);
                    if (known != TFrameMargins{} && Plausible(known)) {
                        LastFrameSeen() = known;
                        FPlacedWithFrame = true;
                        if (FWindow.size() == FPlacedSize || FWindow.minimumSize() == FWindow.maximumSize()) Place();
                    }
                }
                break;
            default: break;
        }
        return false;
    }

private:
    QWidget& FWindow;
    TWindowRect FWanted;
    bool FHasWanted = false;
    bool FCentred = false;
    int FOffsetX = 0;
    int FOffsetY = 0;
    bool FShown = false;
    bool FFrameKnown = false;
    bool FPlacedWithFrame = false;
    QSize FPlacedSize;
};

}  // namespace

TFrameMargins FrameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void ApplyWindowRect(QWidget& window, const TWindowRect& wanted) {
    TPlacementKeeper& keeper = TPlacementKeeper::Of(window);
    keeper.Want(wanted);
    keeper.Place();
}

void CentreOnFirstShow(QWidget& window, int offsetX, int offsetY) {
    TPlacementKeeper& keeper = TPlacementKeeper::Of(window);
    keeper.Centre(offsetX, offsetY);
    if (window.isVisible()) keeper.Place();
}

TWindowRect WantedWindowRect(const QWidget& window) {
    if (const TPlacementKeeper* keeper = TPlacementKeeper::Find(window)) return keeper->Wanted();
    return {window.x(), window.y(), window.width(), window.height()};
}
