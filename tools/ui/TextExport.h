// Writing a result or a schedule to a file the user chose: all of it or nothing, the old file kept on failure.
#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes through a temporary file renamed over `path`. Returns an empty string on success,
// else the error text ("无法写入文件 …: reason").
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);

// One CSV field: quoted (with doubled quotes) when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
