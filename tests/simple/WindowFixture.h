// A NumletS window in a temporary program folder, with scripted dialogs and a recording shell.
#pragma once

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

#include "simple/U_MainS.h"
#include "tests/simple/SimpleWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

struct TWindowFixture {
    QTemporaryDir folder;
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    std::unique_ptr<numlets::TfrmMain> window;

    QString SettingsPath() const { return folder.filePath(QStringLiteral("NumletS.ini")); }

    // Writes NumletS.ini from its lines (joined with CR LF, as the platform's ini files are).
    void WriteSettings(const QStringList& lines) const {
        QFile file(SettingsPath());
        file.open(QIODevice::WriteOnly);
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    numlets::TfrmMain& Open(const QString& settingsPath = {}) {
        window = std::make_unique<numlets::TfrmMain>(
            dialogs, shell, settingsPath.isEmpty() ? SettingsPath() : settingsPath, folder.path());
        return *window;
    }

    // Types into the expression box of the open window and runs the calculation command.
    void Calculate(const QString& typed) const {
        edtExpression(*window)->setText(typed);
        window->btnCalcClick();
    }
};
