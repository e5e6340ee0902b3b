// Writing a result or a schedule to a file the user chose: all of it or nothing, the old file kept on failure.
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

// Asks the save dialog for a file starting at DocumentsPath(name); asks before an existing file is replaced (a
// Yes/No question, No by default) and writes the bytes, taken once the file is chosen: the file holds what the
// window shows when the user confirms, also when a calculation ended while the dialog was open. Refusals and errors
// are shown in a box titled with the window's caption. True when the file was written.
bool ExportToChosenFile(TDialogs& dialogs, QWidget* window, const QString& dialogTitle, const QString& name,
                        const QString& filter, const QString& suffix, const std::function<QByteArray()>& bytes);

// One CSV field: quoted (with doubled quotes) when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
