// ProgramDataFolder: picks the folder of help.html and Skin/ for both programs.
#include "common/gui/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Either marker is enough: a help.html file or a Skin directory.
bool holdsProgramData(const QDir& folder) {
    return QFileInfo(folder.filePath(QStringLiteral("help.html"))).isFile() ||
           QFileInfo(folder.filePath(QStringLiteral("Skin"))).isDir();
}

}  // namespace

QString ProgramDataFolderIn(const QString& programFolder, const QString& installedFolder) {
    const QDir beside(programFolder);
    if (holdsProgramData(beside)) return programFolder;
    // An absolute installedFolder is taken as it is; a relative one is joined and folded, e.g.
    // "/usr/bin" with "../share/numlet" gives "/usr/share/numlet".
    QString installed = QDir::cleanPath(beside.filePath(installedFolder));
    if (QFileInfo(installed).isDir()) return installed;
    return programFolder;
}

QString ProgramDataFolder() {
    return ProgramDataFolderIn(QCoreApplication::applicationDirPath(), QStringLiteral(NUMLET_INSTALLED_DATA_DIR));
}
