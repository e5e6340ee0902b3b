// The settings-file location rule: beside the program if writable, else the user's configuration folder.
#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Writable in practice, not only by its permission bits: a read-only mount reports them wrongly.
bool canWriteIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".numlet-write-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

QString SettingsFilePathIn(const QString& programFolder, const QString& fallbackFolder, const QString& fileName)
{
    const QString besideProgram = QDir(programFolder).filePath(fileName);
    const QFileInfo existing(besideProgram);
    // An existing file that can be rewritten stays where it is, even if new files cannot be made there.
    if ((existing.exists() && existing.isWritable()) || (!existing.exists() && canWriteIn(programFolder)))
        return besideProgram;
    QDir().mkpath(fallbackFolder);
    return QDir(fallbackFolder).filePath(fileName);
}

QString SettingsFilePath(const QString& fileName)
{
    return SettingsFilePathIn(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), fileName);
}
