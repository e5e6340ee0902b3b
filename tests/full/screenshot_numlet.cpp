// Draws the Numlet window with the computer-parts demo calculated into a PNG (run offscreen, by hand).
#include "Artwork.h"
#include "ChineseUi.h"
#include "ScriptedDialogs.h"
#include "RecordingShell.h"
#include "U_Main.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: numlet_screenshot OUT.png\n");
        return 64;
    }
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);
    QTemporaryDir folder;
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    TfrmMain window({dialogs, shell, folder.filePath(QStringLiteral("Numlet.ini")), folder.path(), {}});
    window.show();
    window.Command("mmiDemo3")->trigger();
    window.Command("mmiCalculate")->trigger();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "numlet_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
