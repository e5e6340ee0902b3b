// NumletS: the one-line calculator with history.
#include <QApplication>
#include <QFile>

#include "common/FreedMemory.h"
#include "common/HomeFolder.h"
#include "common/gui/ChineseUi.h"
#include "common/gui/DataFolder.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ReportingApplication.h"
#include "common/gui/SettingsLocation.h"
#include "common/gui/Shell.h"
#include "common/gui/U_About.h"
#include "simple/ProgramIconS.h"
#include "simple/U_MainS.h"

namespace {

// If the resource cannot be opened, the empty string leaves the window without a style sheet.
QString BuiltInSkin() {
    QFile sheet(QStringLiteral(":/NumletS/Skin.qss"));
    return sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    AdoptUserHomeFolder();  // before any thread starts, and before Qt derives folders from HOME
    // The application object is made before any widget, as Qt requires.
    TReportingApplication app(argc, argv, QStringLiteral("NumletS"));
    QApplication::setApplicationName(QStringLiteral("NumletS"));
    QApplication::setWindowIcon(NumletSIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numlet.NumletS"));
    InstallChineseUi(app);

    TQtDialogs dialogs;
    TDesktopShell shell;
    numlets::TfrmMain frmMain(dialogs, shell, SettingsFileLocation(QStringLiteral("NumletS.ini")), ProgramDataFolder());
    frmMain.setStyleSheet(BuiltInSkin());
    // frmAbout is declared after frmMain, so it is destroyed first and leaves its parent's child
    // list before frmMain goes.
    TfrmAbout frmAbout(shell, &frmMain);
    frmMain.SetAboutWindow(&frmAbout);
    frmMain.show();
    return app.exec();
}
