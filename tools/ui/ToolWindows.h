// The entry point through which Numlet creates its six tool windows.
#pragma once

class QWidget;
class TDialogs;
class TfrmToolCombination;
class TfrmToolDigitallyConvert;
class TfrmToolLoanCalc;
class TfrmToolLongIntCalc;
class TfrmToolMeasurementConvert;
class TfrmToolPermutation;

struct TToolWindows {
    TfrmToolLongIntCalc* LongIntCalc;
    TfrmToolMeasurementConvert* MeasurementConvert;
    TfrmToolDigitallyConvert* DigitallyConvert;
    TfrmToolPermutation* Permutation;
    TfrmToolCombination* Combination;
    TfrmToolLoanCalc* LoanCalc;
};

// Creates the six windows, hidden, in the start-up order: long integers, measurement, bases, permutation,
// combination, loan. They belong to `parent` (the main window) and live as long as it does.
TToolWindows CreateToolWindows(TDialogs& dialogs, QWidget* parent);

// What each item of the Tools menu does: shows its window without making it modal, in front, with the focus;
// nothing for a window that was never created.
void ShowToolWindow(QWidget* window);
