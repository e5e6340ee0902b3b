// Draws each tool window after a typical calculation into FOLDER/tool_*.png (run offscreen, by hand) for the README.
#include "common/gui/ChineseUi.h"
#include "full/Artwork.h"
#include "tests/support/ScriptedDialogs.h"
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: tools_screenshot FOLDER\n");
        return 64;
    }
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TScriptedDialogs dialogs;
    QWidget main;
    const TToolWindows tools = CreateToolWindows(dialogs, &main);

    tools.LongIntCalc->edtNum1->setText(QStringLiteral("1") + QString(40, '0'));
    tools.LongIntCalc->edtNum2->setText(QStringLiteral("7"));
    tools.LongIntCalc->radDiv->setChecked(true);
    tools.LongIntCalc->btnCalculate->click();
    WaitForWork(tools.LongIntCalc->Work());

    tools.DigitallyConvert->edtSource->setText(QStringLiteral("255"));
    tools.DigitallyConvert->drpMode->setCurrentIndex(8);
    tools.DigitallyConvert->btnConvert->click();

    tools.MeasurementConvert->edtNumber->setText(QStringLiteral("3"));
    tools.MeasurementConvert->drpType->setCurrentIndex(24);
    tools.MeasurementConvert->btnConvert->click();

    tools.LoanCalc->spnDkje->setValue(100);
    tools.LoanCalc->btnCalc->click();
    WaitForWork(tools.LoanCalc->Work());

    for (TSelectionFormulaWindow* window : {static_cast<TSelectionFormulaWindow*>(tools.Permutation),
                                            static_cast<TSelectionFormulaWindow*>(tools.Combination)}) {
        window->btnCalculate->click();
        WaitForWork(window->Work());
    }

    const bool saved =
        Save(tools.LongIntCalc, folder, "tool_longint.png") && Save(tools.DigitallyConvert, folder, "tool_base.png") &&
        Save(tools.MeasurementConvert, folder, "tool_measure.png") && Save(tools.LoanCalc, folder, "tool_loan.png") &&
        Save(tools.Permutation, folder, "tool_permutation.png") &&
        Save(tools.Combination, folder, "tool_combination.png");
    return saved ? 0 : 1;
}
