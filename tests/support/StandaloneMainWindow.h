// A Numlet main window of its own, for benchmarks and drawing programs: a temporary program folder, scripted
// dialogs and a recording shell.
#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

struct TStandaloneMainWindow {
    QTemporaryDir folder;
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    TfrmMain window{TMainEnvironment{dialogs, shell, folder.filePath(QStringLiteral("Numlet.ini")), folder.path(), {}}};

    // Processes events until the live result's worker has delivered.
    void WaitForLiveResult() {
        while (LiveResult(window)->Pending()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
    }
};
