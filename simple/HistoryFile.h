// The history as a text file: the ".txt" naming rule and writing the lines in code page 936.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "base/Exception.h"

// Appends ".txt" unless the path's extension, trimmed and lower-cased, already is ".txt" ("a.TXT" stays,
// "a.log" becomes "a.log.txt", "history" becomes "history.txt").
QString HistoryFilePath(const QString& chosenPath);

// The lines encoded as GB18030 (a superset of code page 936), each followed by CR LF; no lines, no bytes.
std::optional<QByteArray> EncodeHistory(const QStringList& lines);

// A history line that has no GB18030 form; the message names the file.
NUMLET_DECLARE_EXCEPTION(EHistoryEncodingError, Exception, "")

// The bytes of the history file `path` (EncodeHistory); raises EHistoryEncodingError when they cannot be made.
QByteArray HistoryFileBytes(const QString& path, const QStringList& lines);

// Writes the encoded lines to path through WriteFileAtomically, so a failure leaves any old file intact.
// Returns an empty text on success, else the reason in Chinese, naming the file.
QString WriteHistoryFile(const QString& path, const QStringList& lines);
