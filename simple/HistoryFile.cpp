// Naming and writing the history text file.
#include "simple/HistoryFile.h"

#include <QFileInfo>

#include "common/Gb18030.h"
#include "common/gui/FileExport.h"

QString HistoryFilePath(const QString& chosenPath) {
    // The extension starts at the last dot of the file name, not of a folder name.
    const QString name = QFileInfo(chosenPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension.trimmed().toLower() == QLatin1String(".txt")) return chosenPath;
    return chosenPath + QStringLiteral(".txt");
}

std::optional<QByteArray> EncodeHistory(const QStringList& lines) {
    std::string utf8;
    for (const QString& line : lines) {
        utf8 += line.toStdString();
        utf8 += "\r\n";
    }
    // QString gives well-formed UTF-8 (a lone surrogate becomes a replacement character), so this converts.
    const std::optional<std::string> bytes = Utf8ToGb18030(utf8);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

QByteArray HistoryFileBytes(const QString& path, const QStringList& lines) {
    std::optional<QByteArray> bytes = EncodeHistory(lines);
    if (!bytes)
        throw EHistoryEncodingError(
            QStringLiteral("历史记录无法转换为GB18030编码，未写入文件“%1”。").arg(path).toStdString());
    return std::move(*bytes);
}

QString WriteHistoryFile(const QString& path, const QStringList& lines) {
    try {
        return SaveFileAtomically(path, HistoryFileBytes(path, lines));
    } catch (const EHistoryEncodingError& e) {
        return QString::fromStdString(e.Message());
    }
}
