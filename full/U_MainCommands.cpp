// TfrmMain: the Help menu (help page, web site, demos, splash, About), the Tools menu, Exit and closing the window.
#include "full/U_Main.h"

#include "tools/ui/U_ToolCombination.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"
#include "tools/ui/U_ToolPermutation.h"

#include "common/gui/ProgramInfo.h"
#include "common/gui/Shell.h"
#include "common/gui/U_About.h"
#include "full/DocumentEdit.h"
#include "full/U_Startup.h"
#include "full/core/DemoDocuments.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace numlet {

void TfrmMain::mmiExitClick() { close(); }

// FormClose: asks about unsaved changes, and writes the settings whatever the answer.
void TfrmMain::closeEvent(QCloseEvent* event) {
    const bool goOn = ConfirmSaveChanges(QStringLiteral("文件已经被修改,确定要保存及退出程序吗?"));
    SaveSettings();  // also when the window stays open
    if (goOn) {
        FRecovery->Discard();  // saved, or the user chose to drop the changes
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmMain::mmiHelpDocumentClick() { OpenHelpPage(FShell, FProgramFolder); }

void TfrmMain::mmiWebsiteClick() { FShell.openUrl(QUrl(WebSiteAddress())); }

void TfrmMain::LoadDemo(const TDemoDocument& demo) {
    if (!ConfirmSaveChanges(QStringLiteral("文件已经被修改,确定要保存吗?"))) return;
    retText->clear();
    for (const std::string& line : demo.Lines) retText->appendPlainText(QString::fromStdString(line));
    // A demo is a new untitled document: a later Save asks for a file instead of writing over the user's.
    FDocumentFile.clear();
    ShowDocumentName();
}

void TfrmMain::mmiDemo1Click() { LoadDemo(DemoDocuments()[0]); }

void TfrmMain::mmiDemo2Click() { LoadDemo(DemoDocuments()[1]); }

void TfrmMain::mmiDemo3Click() { LoadDemo(DemoDocuments()[2]); }

void TfrmMain::mmiStartupClick() {
    if (!FStartupWindow) return;
    FStartupWindow->AllowClosingByClick();
    FStartupWindow->exec();
}

void TfrmMain::mmiAboutClick() {
    if (FAboutWindow) FAboutWindow->exec();
}

// The Tools menu: each item shows its window, modeless; the window keeps its contents between showings.
void TfrmMain::mmiToolDigitallyConvertClick() { ShowToolWindow(FToolWindows.DigitallyConvert); }
void TfrmMain::mmiToolMeasurementConvertClick() { ShowToolWindow(FToolWindows.MeasurementConvert); }
void TfrmMain::mmiToolLoanCalcClick() { ShowToolWindow(FToolWindows.LoanCalc); }
void TfrmMain::mmiToolLongIntCalcClick() { ShowToolWindow(FToolWindows.LongIntCalc); }
void TfrmMain::mmiToolPermutationClick() { ShowToolWindow(FToolWindows.Permutation); }
void TfrmMain::mmiToolCombinationClick() { ShowToolWindow(FToolWindows.Combination); }

}  // namespace numlet
