// Draws the Numlet window with the computer-parts demo calculated into a PNG (run offscreen, by hand), and
// beside it the demo with a mistake, marked where it fails (OUT-error.png). With a skin file, the window
// takes that skin, and a message box, the File menu and the replace dialog are drawn instead of the mistake
// (OUT-message.png, OUT-menu.png, OUT-replace.png).
#include "common/gui/ChineseUi.h"
#include "common/gui/IconTheme.h"
#include "full/Artwork.h"
#include "full/DocumentEdit.h"
#include "full/FindReplaceDialog.h"
#include "full/TotalsMargin.h"
#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>

namespace {

// The running totals worked out and painted.
void SettleTotals(numlet::TfrmMain& window) {
    auto* totals = window.findChild<TTotalsMargin*>(QStringLiteral("totalsMargin"));
    totals->Update();
    while (totals->Pending()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

bool Save(QWidget& widget, const QString& path) {
    if (widget.grab().save(path)) return true;
    std::fprintf(stderr, "numlet_screenshot: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: numlet_screenshot OUT.png [SKIN.skn]\n");
        return 64;
    }
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);
    UseBundledIconTheme();
    QTemporaryDir folder;
    // A skin is put in the program folder's Skin folder, with the pictures beside it, and chosen from the skins
    // menu, so that it brings its document colours as it does for a user.
    if (argc == 3) {
        const QFileInfo skin(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(folder.filePath(QStringLiteral("Skin")));
        for (const QFileInfo& file : skin.dir().entryInfoList({skin.fileName(), QStringLiteral("*.svg")}, QDir::Files))
            QFile::copy(file.filePath(), folder.filePath(QStringLiteral("Skin/") + file.fileName()));
    }
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    numlet::TfrmMain window({dialogs, shell, folder.filePath(QStringLiteral("Numlet.ini")), folder.path(), {}, {}});
    if (argc == 3) {
        if (mmiSkins(window)->actions().isEmpty()) {
            std::fprintf(stderr, "numlet_screenshot: no skin at %s\n", argv[2]);
            return 1;
        }
        mmiSkins(window)->actions().first()->trigger();
        if (!dialogs.asked.empty() || qApp->styleSheet().isEmpty()) {
            std::fprintf(stderr, "numlet_screenshot: the skin %s was not applied\n", argv[2]);
            return 1;
        }
    }
    window.show();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString stem = out.endsWith(QStringLiteral(".png")) ? out.chopped(4) : out;
    if (argc == 2) {
        // The other two demos with their totals and colours (OUT-demo1.png, OUT-demo2.png); each demo replaces
        // the one before without saving it.
        dialogs.buttonAnswers = {QMessageBox::No, QMessageBox::No};
        for (int demo : {1, 2}) {
            window.Command(demo == 1 ? "mmiDemo1" : "mmiDemo2")->trigger();
            window.Command("mmiCalculate")->trigger();
            LiveResult(window)->Update();
            SettleTotals(window);
            if (!Save(window, stem + QStringLiteral("-demo%1.png").arg(demo))) return 1;
        }
    }
    window.Command("mmiDemo3")->trigger();
    window.Command("mmiCalculate")->trigger();
    LiveResult(window)->Update();
    SettleTotals(window);
    if (!Save(window, out)) return 1;
    if (argc == 2) {
        // A price typed with a stray operator on the fourth line.
        QTextCursor cursor(retText(window)->document()->findBlockByNumber(3));
        cursor.movePosition(QTextCursor::NextCharacter);
        cursor.insertText(QStringLiteral("*"));
        LiveResult(window)->Update();
        QApplication::processEvents();
        if (!Save(window, stem + QStringLiteral("-error.png"))) return 1;
    }
    if (argc == 3) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Numlet"),
                        QStringLiteral("确定要清空计算内容和计算结果吗?"), QMessageBox::Yes | QMessageBox::No, &window);
        box.show();
        QApplication::processEvents();
        if (!Save(box, stem + QStringLiteral("-message.png"))) return 1;
        box.hide();
        QMenu* file = window.menuBar()->actions().first()->menu();
        file->popup(window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        if (!Save(*file, stem + QStringLiteral("-menu.png"))) return 1;
        file->hide();
        window.Command("mmiReplace")->trigger();
        auto* replace = window.findChild<TFindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
        edtFindText(*replace)->setText(QStringLiteral("内存"));
        chkMatchCase(*replace)->setChecked(true);
        QApplication::processEvents();
        if (!Save(*replace, stem + QStringLiteral("-replace.png"))) return 1;
    }
    return 0;
}
