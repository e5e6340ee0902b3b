// Atomic file writing and CSV quoting for the tools' exports.
#include "tools/ui/TextExport.h"

#include <QDir>
#include <QSaveFile>

QString SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The flush before commit matters: a full disk can fail the final buffered write while commit()
    // still reports success and puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("无法写入文件 %1: %2").arg(QDir::toNativeSeparators(path), reason);
    }
    return {};
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
