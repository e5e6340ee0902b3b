// The settings-file location rule: read beside the program unless the user's own file is newer; write
// beside the program if it can be written, else in the user's configuration folder.
#include "common/gui/SettingsLocation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Writable in practice, not only by its permission bits: a read-only mount reports them wrongly.
bool canWriteIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".numlet-write-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

TSettingsLocation SettingsFileLocationIn(const QString& programFolder, const QString& fallbackFolder,
                                         const QString& fileName) {
    const QString besideProgram = QDir(programFolder).filePath(fileName);
    const QString own = QDir(fallbackFolder).filePath(fileName);
    const QFileInfo beside(besideProgram);
    const QFileInfo ownFile(own);

    TSettingsLocation location;
    // An existing file that can be rewritten stays where it is, even if new files cannot be made there.
    if ((beside.exists() && beside.isWritable()) || (!beside.exists() && canWriteIn(programFolder))) {
        location.WritePath = besideProgram;
    } else {
        QDir().mkpath(fallbackFolder);
        location.WritePath = own;
    }
    if (beside.exists() && !(ownFile.exists() && ownFile.lastModified() > beside.lastModified()))
        location.ReadPath = besideProgram;
    else if (ownFile.exists())
        location.ReadPath = own;
    else
        location.ReadPath = location.WritePath;
    return location;
}

TSettingsLocation SettingsFileLocation(const QString& fileName) {
    return SettingsFileLocationIn(QCoreApplication::applicationDirPath(),
                                  QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), fileName);
}
