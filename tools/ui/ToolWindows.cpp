// CreateToolWindows: the six tool windows in the order the program creates them at start-up.
#include "ToolWindows.h"

#include "U_ToolCombination.h"
#include "U_ToolDigitallyConvert.h"
#include "U_ToolLoanCalc.h"
#include "U_ToolLongIntCalc.h"
#include "U_ToolMeasurementConvert.h"
#include "U_ToolPermutation.h"

TToolWindows CreateToolWindows(TDialogs& dialogs, QWidget* parent) {
    TToolWindows windows{};
    windows.LongIntCalc = new TfrmToolLongIntCalc(dialogs, parent);
    windows.MeasurementConvert = new TfrmToolMeasurementConvert(dialogs, parent);
    windows.DigitallyConvert = new TfrmToolDigitallyConvert(dialogs, parent);
    windows.Permutation = new TfrmToolPermutation(dialogs, parent);
    windows.Combination = new TfrmToolCombination(dialogs, parent);
    windows.LoanCalc = new TfrmToolLoanCalc(dialogs, parent);
    return windows;
}

void ShowToolWindow(QWidget* window) {
    if (!window) return;  // a main window without its tool windows (as some tests build it)
    window->show();
    window->raise();
    window->activateWindow();
}
