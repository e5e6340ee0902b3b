// The settings-file location rule: read beside the program unless the user's own file is newer; write
// beside the program if it can be written, else in the user's configuration folder.
#include "common/gui/SettingsLocation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "common/HomeFolder.h"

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

    const bool hasOwn = !fallbackFolder.isEmpty();

    TSettingsLocation location;
    // An existing file that can be rewritten stays where it is, even if new files cannot be made there.
    if ((beside.exists() && beside.isWritable()) || (!beside.exists() && canWriteIn(programFolder))) {
        location.WritePath = besideProgram;
    } else if (hasOwn) {
        QDir().mkpath(fallbackFolder);
        location.WritePath = own;
    }
    if (beside.exists() && !(hasOwn && ownFile.exists() && ownFile.lastModified() > beside.lastModified()))
        location.ReadPath = besideProgram;
    else if (hasOwn && ownFile.exists())
        location.ReadPath = own;
    else
        location.ReadPath = location.WritePath;
    return location;
}

TSettingsLocation SettingsFileLocation(const QString& fileName) {
    // Without a home Qt would answer a folder at the root of the file system.
    const bool hasHome = UserHomeFolder() || !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME");
    return SettingsFileLocationIn(
        QCoreApplication::applicationDirPath(),
        hasHome ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : QString(), fileName);
}

QString NoSettingsFolderReason() {
    return QStringLiteral("没有找到用户的主文件夹，程序所在的文件夹也不能写入，本次的设置无法保存。");
}
