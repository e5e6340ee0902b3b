// TfrmStartup: the splash window shown at start-up and from the Help menu.
#pragma once

#include <QDialog>

class QLineEdit;
class TClickLabel;

class TfrmStartup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartup(QWidget* parent = nullptr);

    TClickLabel* imgStartup;
    QLineEdit* edtAllowClose;  // "1" lets a click on the picture close the window

public slots:
    void imgStartupClick();
};
