// TSelectionFormulaWindow: the window both selection formulas share, P(N, M) and C(N, M) alike: the letter,
// the fields M= and N=, a large "=", the result, the button and the notes.
#pragma once

#include "tools/ui/ToolWindowKit.h"

#include <QStringList>

#include <string>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TBackgroundWork;
class TDialogs;
class TInputRevision;

struct TSelectionFormula {
    QString ObjectName;  // "frmToolPermutation"
    QString Caption;     // "排列公式"
    QString Letter;      // "P"
    QStringList Notes;
    std::string (*Compute)(int n, int m);
};

class TSelectionFormulaWindow : public TToolDialog {
    Q_OBJECT
public:
    TSelectionFormulaWindow(TDialogs& dialogs, const TSelectionFormula& formula, QWidget* parent);

    QSpinBox* setM;
    QSpinBox* setN;
    QLineEdit* edtResult;
    QPushButton* btnCalculate;

    TBackgroundWork* Work() const { return FWork; }

public slots:
    void btnCalculateClick();

private:
    TDialogs& FDialogs;
    std::string (*FCompute)(int n, int m);
    TBackgroundWork* FWork;
    TInputRevision* FRevision;  // the fields a result is computed from
};
