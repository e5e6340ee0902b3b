// Where a program's settings file is read from and written to: the file beside the program, and the
// user's configuration folder (QStandardPaths::AppConfigLocation) where the program's folder cannot be written.
// A user without a home (see AdoptUserHomeFolder) has no configuration folder: settings then stay in memory.
#pragma once

#include <QString>

struct TSettingsLocation {
    TSettingsLocation() = default;
    // One file for both reading and writing, as callers with a fixed file (tests) give it.
    TSettingsLocation(const QString& path) : ReadPath(path), WritePath(path) {}  // NOLINT: implicit on purpose
    TSettingsLocation(const QString& readPath, const QString& writePath) : ReadPath(readPath), WritePath(writePath) {}

    QString ReadPath;   // the file whose settings are applied at start
    QString WritePath;  // the file the settings are written to at closing; empty when there is nowhere to write
};

// For fileName (e.g. "Numlet.ini"): written beside the program when that file (or, while it does not
// exist, the folder) can be written, else in the user's configuration folder, which is then created. Read
// from the file beside the program whenever it exists, unless the user's own file is newer; a settings
// file beside a program in a read-only folder is therefore still read, and nothing written is lost.
TSettingsLocation SettingsFileLocation(const QString& fileName);

// Why the settings cannot be kept, when WritePath is empty (no home, and a read-only program folder).
QString NoSettingsFolderReason();

// The rule with its inputs spelt out, for tests; an empty fallbackFolder stands for a user without a home.
TSettingsLocation SettingsFileLocationIn(const QString& programFolder, const QString& fallbackFolder,
                                         const QString& fileName);
