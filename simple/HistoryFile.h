// The history as a text file: the ".txt" naming rule and writing the lines in code page 936.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Appends ".txt" unless the path's extension, trimmed and lower-cased, already is ".txt" ("a.TXT" stays,
// "a.log" becomes "a.log.txt", "history" becomes "history.txt").
QString HistoryFilePath(const QString& chosenPath);

// The lines encoded as GB18030 (a superset of code page 936), each followed by CR LF; no lines, no bytes.
std::optional<QByteArray> EncodeHistory(const QStringList& lines);

// Writes the encoded lines to path through WriteFileAtomically, so a failure leaves any old file intact.
// Returns an empty text on success, else the reason in Chinese, naming the file.
QString WriteHistoryFile(const QString& path, const QStringList& lines);
