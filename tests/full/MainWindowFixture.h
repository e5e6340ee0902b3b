// A Numlet main window in a temporary program folder, with scripted dialogs and a recording shell.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

struct TMainWindowFixture {
    QTemporaryDir folder;
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    TRecoveryPlace recovery;  // no folder: nothing is kept, unless a test says where
    std::unique_ptr<numlet::TfrmMain> window;

    QString SettingsPath() const { return folder.filePath(QStringLiteral("Numlet.ini")); }
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // Writes Numlet.ini from its lines, joined with CR LF as the platform's ini files are.
    void WriteSettings(const QStringList& lines) const {
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    // The "key=value" lines of Numlet.ini, in file order, without the section line.
    QStringList SettingsLines() const {
        QFile file(SettingsPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (!text.isEmpty() && !text.startsWith(QLatin1Char('['))) lines << text;
        }
        return lines;
    }

    QString SettingValue(const QString& key) const {
        for (const QString& line : SettingsLines())
            if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
        return {};
    }

    numlet::TfrmMain& Open(const QStringList& arguments = {}) {
        window = std::make_unique<numlet::TfrmMain>(
            numlet::TMainEnvironment{dialogs, shell, SettingsPath(), folder.path(), arguments, recovery});
        return *window;
    }

    // Shown and active, so that shortcuts reach the window.
    numlet::TfrmMain& OpenShown(const QStringList& arguments = {}) {
        Open(arguments);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
        return *window;
    }
};
