// Where the programs' read-only files (help.html, the Skin folder) lie: beside the program, or installed.
#pragma once

#include <QString>

// The folder beside the program when it holds help.html or a Skin folder (a build tree, a copied program
// folder); else the installed data folder, found relative to the program (bin/../share/numlet), when it exists;
// else the program's own folder, so a missing file is looked for where the user would put it.
QString ProgramDataFolder();

// The rule with its inputs spelt out, for tests: installedFolder is relative to programFolder or absolute.
QString ProgramDataFolderIn(const QString& programFolder, const QString& installedFolder);
