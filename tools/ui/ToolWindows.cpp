// CreateToolWindows: the six tool windows in the order the program creates them at start-up.
#include "tools/ui/ToolWindows.h"

#include "tools/ui/U_ToolCombination.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"
#include "tools/ui/U_ToolPermutation.h"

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
