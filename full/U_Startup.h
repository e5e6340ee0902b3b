// TfrmStartup: the splash window shown at start-up and from the Help menu.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class TClickLabel;

class TfrmStartup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartup(QWidget* parent = nullptr);

    // From the Help menu a click on the picture closes the window; at start-up it does not.
    void AllowClosingByClick();

    // The start-up's splash: shown while `createWindows` runs and for `milliseconds` after it, then hidden.
    // Events keep being handled all that time (user input excepted), because a window manager maps and
    // exposes the splash only after a round trip, and a splash that waits without handling them is never
    // painted.
    void ShowWhileStarting(const std::function<void()>& createWindows, int milliseconds);

public slots:
    void imgStartupClick();

private:
    // Controls, named as in the design.
    TClickLabel* imgStartup;
    QLineEdit* edtAllowClose;  // "1" lets a click on the picture close the window
};
