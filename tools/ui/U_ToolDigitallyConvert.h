// TfrmToolDigitallyConvert: twelve conversions among the bases 2, 8, 10 and 16 ("进制转换").
#pragma once

#include "tools/ui/ToolWindowKit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDialogs;

class TfrmToolDigitallyConvert : public TToolDialog {
    Q_OBJECT
public:
    explicit TfrmToolDigitallyConvert(TDialogs& dialogs, QWidget* parent = nullptr);

public slots:
    void btnConvertClick();

private:
    // Controls, named as in the design.
    QLineEdit* edtSource;
    QComboBox* drpMode;
    QPushButton* btnConvert;
    QLineEdit* edtResult;

    void FormCreate();

    TDialogs& FDialogs;
};
