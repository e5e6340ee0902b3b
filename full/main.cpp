// Numlet, the document calculator: start-up sequence with the splash window.
#include "common/FreedMemory.h"
#include "common/HomeFolder.h"
#include "common/gui/ChineseUi.h"
#include "common/gui/DataFolder.h"
#include "common/gui/Dialogs.h"
#include "common/gui/IconTheme.h"
#include "common/gui/ReportingApplication.h"
#include "common/gui/SettingsLocation.h"
#include "common/gui/Shell.h"
#include "common/gui/U_About.h"
#include "full/Artwork.h"
#include "full/Printers.h"
#include "full/QuillonPreviewUnit.h"
#include "full/U_Main.h"
#include "full/U_Startup.h"
#include "tools/ui/ToolWindows.h"

#include <QTimer>

#include <memory>

int main(int argc, char* argv[]) {
    KeepFreedMemoryForReuse();
    // This must run before any thread starts, because Qt derives its folders from HOME.
    AdoptUserHomeFolder();  // before any thread starts, and before Qt derives folders from HOME
    TReportingApplication app(argc, argv, QStringLiteral("Numlet"));
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    // The window belongs to the menu entry org.numlet.Numlet.desktop: the desktop shows that entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numlet.Numlet"));
    InstallChineseUi(app);
    UseBundledIconTheme();

    TQtDialogs dialogs;
    TDesktopShell shell;
    // mid(1) drops the program's own path, so the window gets only the arguments after it.
    numlet::TfrmMain main({dialogs,
                           shell,
                           SettingsFileLocation(QStringLiteral("Numlet.ini")),
                           ProgramDataFolder(),
                           QApplication::arguments().mid(1),
                           {DefaultRecoveryFolder()}});

    TfrmStartup splash;
    TSystemPrinters printers;
    // These are declared after main, so they are destroyed before it when main() returns.
    std::unique_ptr<TQuillonPreviewForm> preview;
    std::unique_ptr<TfrmAbout> about;
    TToolWindows tools{};
    // The preview, About and tool windows are created inside the callback, while the splash window
    // is showing.
    splash.ShowWhileStarting(
        [&] {
            preview = std::make_unique<TQuillonPreviewForm>(printers, dialogs, &main);
            about = std::make_unique<TfrmAbout>(shell, &main);
            tools = CreateToolWindows(dialogs, &main);
        },
        1000);
    // The windows are handed over only after ShowWhileStarting returns, when the callback has
    // filled them.
    main.SetStartupWindow(&splash);
    main.SetPreviewWindow(preview.get());
    main.SetAboutWindow(about.get());
    main.SetToolWindows(tools);

    main.show();
    // A zero delay queues RestoreUnsavedWork to run once app.exec() starts the event loop, after
    // the window has been shown.
    QTimer::singleShot(0, &main, &numlet::TfrmMain::RestoreUnsavedWork);
    return app.exec();
}
