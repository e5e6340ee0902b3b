// A Numlet main window of its own, for benchmarks and drawing programs: a temporary program folder, scripted
// dialogs and a recording shell.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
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
    numlet::TfrmMain window{
        numlet::TMainEnvironment{dialogs, shell, folder.filePath(QStringLiteral("Numlet.ini")), folder.path(), {}, {}}};

    // Processes events until the live result's worker has delivered.
    void WaitForLiveResult() {
        while (LiveResult(window)->Pending()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
    }
};

// The same window shown, with keys sent to its document as a user types them.
struct TShownMainWindow : TStandaloneMainWindow {
    TShownMainWindow() {
        window.show();
        Settle();
    }

    static void Settle() { QCoreApplication::processEvents(); }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(retText(window), &press);
        QApplication::sendEvent(retText(window), &release);
    }
};
