// Exports through the atomic writer, after asking about an existing file.
#include "common/gui/FileExport.h"

#include "common/AtomicFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

// The path goes to the core in the file system's own encoding (QFile::encodeName). Both strings
// are built with explicit lengths, so a zero byte inside the data does not cut it short.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray file = QFile::encodeName(path);
    return FromUtf8(WriteFileAtomically(std::string(file.constData(), size_t(file.size())),
                                        std::string_view(bytes.constData(), size_t(bytes.size()))));
}

// An empty answer or a folder that does not exist falls back to the home folder; for example, with
// no documents folder, "result.csv" becomes that file in the home folder.
QString DocumentsPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const TFileExport& how,
                        const std::function<QByteArray(const QString& path)>& bytes) {
    // An empty name means the dialog was cancelled: nothing is asked or written, and the result is
    // false.
    const QString chosen = dialogs.saveFileName(window, how.DialogTitle, how.StartPath, how.Filter, how.Suffix);
    if (chosen.isEmpty()) return false;
    // The replace question and the write both use this path, so with FileFor set it is the
    // adjusted file that is asked about, not the name typed.
    const QString path = how.FileFor ? how.FileFor(chosen) : chosen;
    // The save dialog does not ask before replacing a file: an existing one is asked about here.
    if (QFileInfo::exists(path) &&
        dialogs.messageBox(window, QMessageBox::Question, how.Title, how.ReplaceText.arg(path),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The bytes are made only here, after the choice and the confirmation. A throw from `bytes`
    // and a failure text from the writer end up in the same `error`, so both are shown the same
    // way.
    QString error;
    try {
        error = SaveFileAtomically(path, bytes(path));
    } catch (...) {
        error = ErrorText(std::current_exception());
    }
    if (error.isEmpty()) return true;
    // A stop-icon report, whose text ReportError ends with a full stop, or a plain warning with an
    // OK button, depending on what the caller asked for.
    if (how.FailureAsErrorReport)
        ReportError(dialogs, window, how.Title, error);
    else
        dialogs.messageBox(window, QMessageBox::Warning, how.Title, error, QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

// FileFor stays unset and FailureAsErrorReport stays false, so the chosen name is written as it is
// and a failure is a warning. The wrapper ignores the path it is given.
bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const QString& dialogTitle, const QString& name,
                        const QString& filter, const QString& suffix, const std::function<QByteArray()>& bytes) {
    TFileExport how;
    how.DialogTitle = dialogTitle;
    how.StartPath = DocumentsPath(name);
    how.Filter = filter;
    how.Suffix = suffix;
    // `window` is dereferenced here, so it must not be null.
    how.Title = window->windowTitle();
    how.ReplaceText = QStringLiteral("文件 %1 已存在。\n要替换它吗?");
    return ExportToChosenFile(dialogs, window, how, [&bytes](const QString&) { return bytes(); });
}
