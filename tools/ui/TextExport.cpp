// Exports through the atomic writer, after asking about an existing file; CSV quoting.
#include "tools/ui/TextExport.h"

#include "common/AtomicFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray file = QFile::encodeName(path);
    return FromUtf8(WriteFileAtomically(std::string(file.constData(), size_t(file.size())),
                                        std::string_view(bytes.constData(), size_t(bytes.size()))));
}

QString DocumentsPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const QString& dialogTitle, const QString& name,
                        const QString& filter, const QString& suffix, const std::function<QByteArray()>& bytes) {
    const QString path = dialogs.saveFileName(window, dialogTitle, DocumentsPath(name), filter, suffix);
    if (path.isEmpty()) return false;
    const QString title = window->windowTitle();
    // The save dialog does not ask before replacing a file: an existing one is asked about here.
    if (QFileInfo::exists(path) &&
        dialogs.messageBox(window, QMessageBox::Question, title,
                           QStringLiteral("文件 %1 已存在。\n要替换它吗?").arg(QDir::toNativeSeparators(path)),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    const QString error = SaveFileAtomically(path, bytes());
    if (error.isEmpty()) return true;
    dialogs.messageBox(window, QMessageBox::Warning, title, error, QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
