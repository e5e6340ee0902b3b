// TSelectionFormulaWindow: the window both selection formulas share, P(N, M) and C(N, M) alike: the letter,
// the fields M= and N=, a large "=", the result, the button and the notes.
#pragma once

#include "tools/ui/ToolWindowKit.h"

#include <QStringList>

#include <string>

#include "engine/KelCancel.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TBackgroundWork;
class TDialogs;
class TInputRevision;
class TLongTextView;

struct TSelectionFormula {
    QString ObjectName;  // "frmToolPermutation"
    QString Caption;     // "排列公式"
    QString Letter;      // "P"
    QStringList Notes;
    std::string (*Compute)(int n, int m, TKelCancel cancel);
};

class TSelectionFormulaWindow : public TToolDialog {
    Q_OBJECT
public:
    TSelectionFormulaWindow(TDialogs& dialogs, const TSelectionFormula& formula, QWidget* parent);

    TBackgroundWork* Work() const { return FWork; }

public slots:
    void btnCalculateClick();
    void btnCopyResultClick();

private:
    // Controls, named as in the design.
    QSpinBox* setM;
    QSpinBox* setN;
    TLongTextView* edtResult;  // every digit, wrapped
    QLabel* lblDigits;         // "共 156 位"
    QPushButton* btnCopyResult;
    QPushButton* btnCalculate;

    void Warn(const QString& message);

    TDialogs& FDialogs;
    std::string (*FCompute)(int n, int m, TKelCancel cancel);
    TBackgroundWork* FWork;
    TInputRevision* FRevision;  // the fields a result is computed from
};
