// Numlet, the document calculator: start-up sequence with the splash window.
#include "Artwork.h"
#include "ChineseUi.h"
#include "Dialogs.h"
#include "Printers.h"
#include "QuillonPreviewUnit.h"
#include "ReportingApplication.h"
#include "SettingsLocation.h"
#include "Shell.h"
#include "U_About.h"
#include "U_Main.h"
#include "U_Startup.h"

#include <QThread>

int main(int argc, char* argv[])
{
    TReportingApplication app(argc, argv, QStringLiteral("Numlet"));
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);

    TQtDialogs dialogs;
    app.SetDialogs(&dialogs);
    TDesktopShell shell;
    TfrmMain main({dialogs, shell, SettingsFilePath(QStringLiteral("Numlet.ini")), QApplication::applicationDirPath(),
                   QApplication::arguments().mid(1)});

    TfrmStartup splash;
    splash.show();
    splash.repaint();
    // Let the window system map and draw the splash before the program stops to wait.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    TSystemPrinters printers;
    TQuillonPreviewForm preview(printers, dialogs, &main);
    TfrmAbout about(shell, &main);
    main.SetStartupWindow(&splash);
    main.SetPreviewWindow(&preview);
    main.SetAboutWindow(&about);

    QThread::msleep(1000);
    splash.hide();

    main.show();
    return app.exec();
}
