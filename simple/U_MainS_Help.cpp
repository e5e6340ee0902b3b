// TfrmMain of NumletS: the Help menu (help page, web site, About window).
#include "simple/U_MainS.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "common/gui/ProgramInfo.h"
#include "common/gui/Shell.h"
#include "common/gui/U_About.h"

namespace numlets {

void TfrmMain::mmiHelpDocumentClick() { OpenHelpPage(FShell, FProgramFolder); }

void TfrmMain::mmiWebsiteClick() { FShell.openUrl(QUrl(WebSiteAddress())); }

void TfrmMain::mmiAboutClick() {
    if (!FAboutWindow) FAboutWindow = new TfrmAbout(FShell, this);
    FAboutWindow->exec();
}

}  // namespace numlets
