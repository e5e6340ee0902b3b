// TfrmToolLongIntCalc: the four operations on two decimal numbers of any length ("无限位整数四则运算").
#pragma once

#include "tools/core/qlLongIntCalc.h"
#include "tools/ui/ToolWindowKit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TBackgroundWork;
class TDialogs;
class TInputRevision;
class TLongTextView;
class TOperandEdit;

class TfrmToolLongIntCalc : public TToolDialog {
    Q_OBJECT
public:
    explicit TfrmToolLongIntCalc(TDialogs& dialogs, QWidget* parent = nullptr);

    // The calculation in progress, if any (its progress box, Cancel, the Finished signal).
    TBackgroundWork* Work() const { return FWork; }

public slots:
    void btnCalculateClick();
    void btnCopyResultClick();
    void btnSaveResultClick();

private:
    // Controls, named as in the design.
    TOperandEdit* edtNum1;
    QRadioButton* radAdd;
    QRadioButton* radSub;
    QRadioButton* radMul;
    QRadioButton* radDiv;
    TOperandEdit* edtNum2;
    QPushButton* btnCalculate;
    TLongTextView* edtResult;
    QLabel* lblQuotient;  // a quotient's precision and remainder
    QPushButton* btnCopyResult;
    QPushButton* btnSaveResult;

    void ShowResult(tools::TLongIntResult result);

    TDialogs& FDialogs;
    TBackgroundWork* FWork;
    TInputRevision* FRevision;  // the fields a result is computed from
};
