// TfrmToolMeasurementConvert: a number converted by one of 42 fixed factors ("度量转换").
#pragma once

#include "tools/ui/ToolWindowKit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDialogs;

class TfrmToolMeasurementConvert : public TToolDialog {
    Q_OBJECT
public:
    explicit TfrmToolMeasurementConvert(TDialogs& dialogs, QWidget* parent = nullptr);

public slots:
    void btnConvertClick();

private:
    // Controls, named as in the design.
    QLineEdit* edtNumber;
    QComboBox* drpType;
    QPushButton* btnConvert;
    QLineEdit* edtResult;

    void FormCreate();

    TDialogs& FDialogs;
};
