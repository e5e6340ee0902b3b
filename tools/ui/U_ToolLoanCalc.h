// TfrmToolLoanCalc: monthly schedules of a loan, equal instalments and equal principal ("贷款计算器").
#pragma once

#include "tools/ui/ToolWindowKit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TBackgroundWork;
class TDialogs;
class TInputRevision;
class TSchedulePage;

class TfrmToolLoanCalc : public TToolDialog {
    Q_OBJECT
public:
    explicit TfrmToolLoanCalc(TDialogs& dialogs, QWidget* parent = nullptr);

    TBackgroundWork* Work() const { return FWork; }

public slots:
    void btnCalcClick();

private:
    // Controls, named as in the design.
    QSpinBox* spnDkje;    // amount, 万元
    QSpinBox* spnDknx;    // years
    QLineEdit* edtDknll;  // annual rate, %
    QComboBox* drpLlzk;   // rate multiplier
    QPushButton* btnCalc;
    QTabWidget* pgcLoan;
    TSchedulePage* tabDebx;
    TSchedulePage* tabDebj;
    QTableView* lvwDebx;
    QTableView* lvwDebj;
    QLineEdit* edtDebxZhkje;
    QLineEdit* edtDebxZzflx;
    QLineEdit* edtDebjZhkje;
    QLineEdit* edtDebjZzflx;

    void FormCreate();
    void ClearLists();
    void Refuse(const QString& message);

    TDialogs& FDialogs;
    TBackgroundWork* FWork;
    TInputRevision* FRevision;  // the fields a result is computed from
};
