// Numlet, the document calculator: start-up sequence with the splash window.
#include "Artwork.h"
#include "ChineseUi.h"
#include "DataFolder.h"
#include "Dialogs.h"
#include "IconTheme.h"
#include "Printers.h"
#include "QuillonPreviewUnit.h"
#include "ReportingApplication.h"
#include "SettingsLocation.h"
#include "Shell.h"
#include "ToolWindows.h"
#include "U_About.h"
#include "U_Main.h"
#include "U_Startup.h"

#include <memory>

int main(int argc, char* argv[]) {
    TReportingApplication app(argc, argv, QStringLiteral("Numlet"));
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    // The window belongs to the menu entry org.numlet.Numlet.desktop: the desktop shows that entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numlet.Numlet"));
    InstallChineseUi(app);
    UseBundledIconTheme();

    TQtDialogs dialogs;
    app.SetDialogs(&dialogs);
    TDesktopShell shell;
    TfrmMain main({dialogs, shell, SettingsFileLocation(QStringLiteral("Numlet.ini")), ProgramDataFolder(),
                   QApplication::arguments().mid(1)});

    TfrmStartup splash;
    TSystemPrinters printers;
    std::unique_ptr<TQuillonPreviewForm> preview;
    std::unique_ptr<TfrmAbout> about;
    TToolWindows tools{};
    splash.ShowWhileStarting(
        [&] {
            preview = std::make_unique<TQuillonPreviewForm>(printers, dialogs, &main);
            about = std::make_unique<TfrmAbout>(shell, &main);
            tools = CreateToolWindows(dialogs, &main);
        },
        1000);
    main.SetStartupWindow(&splash);
    main.SetPreviewWindow(preview.get());
    main.SetAboutWindow(about.get());
    main.SetToolWindows(tools);

    main.show();
    return app.exec();
}
