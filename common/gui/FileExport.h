// Writing what a window shows to a file the user chooses: the save dialog, a question before a file is replaced,
// the one atomic writer, and a message when it fails.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;
class TDialogs;

// Writes the bytes through the program's one atomic writer (flush checked, a symbolic link followed, the
// permissions of a replaced file kept, no temporary file left behind). Returns an empty string on success,
// else the Chinese error text naming the file.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);

// Where an export dialog starts: the file `name` in the user's documents folder (the home folder when there is
// none), never the program's folder.
QString DocumentsPath(const QString& name);

// What differs between the windows that export: the dialog's captions and texts.
struct TFileExport {
    QString DialogTitle;
    QString StartPath;  // "" lets the dialog choose where it starts
    QString Filter;
    QString Suffix;       // added by the dialog to a name without one
    QString Title;        // of the replace question and of the failure message
    QString ReplaceText;  // the replace question, "%1" standing for the file
    // The file written for the name chosen (a suffix of its own added); the name itself when not set.
    std::function<QString(const QString&)> FileFor;
    // A failure is shown as the general error report (a stop icon, ended by a full stop), else as a warning.
    bool FailureAsErrorReport = false;
};

// Asks the save dialog for a file; asks before an existing file is replaced (a Yes/No question, No by default)
// and writes the bytes, made once the file is chosen and confirmed: the file holds what the window shows when the
// user confirms, also when a calculation ended while the dialog was open. `bytes` is given the file's path and may
// throw: its error is shown as any failure to write, by ErrorText. True when the file was written.
bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const TFileExport& how,
                        const std::function<QByteArray(const QString& path)>& bytes);

// The tool windows' export: the dialog starts at DocumentsPath(name), questions and failures are titled with the
// window's caption.
bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const QString& dialogTitle, const QString& name,
                        const QString& filter, const QString& suffix, const std::function<QByteArray()>& bytes);
