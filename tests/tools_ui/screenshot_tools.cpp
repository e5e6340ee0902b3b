// Draws each tool window after a typical calculation into FOLDER/tool_*.png (run offscreen, by hand) for the README.
#include "common/gui/ChineseUi.h"
#include "full/Artwork.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/OperandEdit.h"
#include "tools/ui/ToolWindows.h"
#include "tools/ui/U_ToolCombination.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"
#include "tools/ui/U_ToolPermutation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdio>

namespace {

// Shows the window and runs pending events before grabbing it, so the image holds the laid-out,
// painted window. The PNG goes to FOLDER/name. A failed write is reported on stderr and returns
// false.
bool Save(QWidget* window, const QString& folder, const char* name) {
    window->show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (window->grab().save(path)) return true;
    std::fprintf(stderr, "tools_screenshot: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The argument count is checked after QApplication is built, because its constructor takes
    // Qt's own options out of argc and argv; only FOLDER should be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tools_screenshot FOLDER\n");
        return 64;
    }
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TScriptedDialogs dialogs;
    QWidget main;
    // The tool windows get the main widget as parent, and that widget is never shown; each tool
    // window is shown only when Save grabs it.
    const TToolWindows tools = CreateToolWindows(dialogs, &main);

    // The dividend is 1 followed by forty zeros, that is 10^40, and it is divided by 7.
    edtNum1(*tools.LongIntCalc)->setText(QStringLiteral("1") + QString(40, '0'));
    edtNum2(*tools.LongIntCalc)->setText(QStringLiteral("7"));
    radDiv(*tools.LongIntCalc)->setChecked(true);
    btnCalculate(*tools.LongIntCalc)->click();
    // The long-integer and loan results come from background work, so the window is grabbed only
    // after that work ends; no wait follows the two conversion clicks.
    WaitForWork(tools.LongIntCalc->Work());

    edtSource(*tools.DigitallyConvert)->setText(QStringLiteral("255"));
    drpMode(*tools.DigitallyConvert)->setCurrentIndex(8);
    btnConvert(*tools.DigitallyConvert)->click();

    edtNumber(*tools.MeasurementConvert)->setText(QStringLiteral("3"));
    drpType(*tools.MeasurementConvert)->setCurrentIndex(24);
    btnConvert(*tools.MeasurementConvert)->click();

    spnDkje(*tools.LoanCalc)->setValue(100);
    btnCalc(*tools.LoanCalc)->click();
    WaitForWork(tools.LoanCalc->Work());

    // Both windows calculate with the N and M they start with.
    for (TSelectionFormulaWindow* window : {static_cast<TSelectionFormulaWindow*>(tools.Permutation),
                                            static_cast<TSelectionFormulaWindow*>(tools.Combination)}) {
        btnCalculate(*window)->click();
        WaitForWork(window->Work());
    }

    // The && chain stops at the first file that cannot be written, so no later window is saved and
    // the exit status is 1.
    const bool saved =
        Save(tools.LongIntCalc, folder, "tool_longint.png") && Save(tools.DigitallyConvert, folder, "tool_base.png") &&
        Save(tools.MeasurementConvert, folder, "tool_measure.png") && Save(tools.LoanCalc, folder, "tool_loan.png") &&
        Save(tools.Permutation, folder, "tool_permutation.png") &&
        Save(tools.Combination, folder, "tool_combination.png");
    return saved ? 0 : 1;
}
