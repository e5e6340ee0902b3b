// Where a program's settings file lies: beside the program when that folder can be written, else in the
// user's configuration folder (QStandardPaths::AppConfigLocation, created when missing).
#pragma once

#include <QString>

// Full path of fileName (e.g. "Numlet.ini") by the rule above.
QString SettingsFilePath(const QString& fileName);

// The rule with its inputs spelt out, for tests.
QString SettingsFilePathIn(const QString& programFolder, const QString& fallbackFolder, const QString& fileName);
