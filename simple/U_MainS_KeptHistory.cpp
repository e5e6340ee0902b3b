// TfrmMain of NumletS: the history kept across runs, in NumletS.history.txt beside NumletS.ini (code page
// 936, the lines of the history list, written atomically at closing when the option is ticked).
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "common/Gb18030.h"
#include "common/gui/ErrorReport.h"
#include "simple/HistoryFile.h"

namespace {

QString KeptHistoryPath(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("NumletS.history.txt"));
}

// A history line is "expression=result" (or with blanks around the "="): its expression is what precedes
// the last "=".
std::string ExpressionOf(const QString& line) {
    const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
    QString expression = equals < 0 ? line : line.left(equals);
    if (expression.endsWith(QLatin1Char(' '))) expression.chop(1);
    return expression.toStdString();
}

}  // namespace

void TfrmMain::RestoreKeptHistory() {
    QFile file(KeptHistoryPath(FSettingsPath.ReadPath));
    if (!file.open(QIODevice::ReadOnly)) return;  // none kept yet
    const QByteArray bytes = file.readAll();
    const std::optional<std::string> text = Gb18030ToUtf8(std::string_view(bytes.constData(), bytes.size()));
    if (!text) return;
    QStringList lines = QString::fromStdString(*text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines) {
        memHistory->appendPlainText(line);
        FRecall.Add(ExpressionOf(line));
    }
}

void TfrmMain::KeepHistory() {
    const QString path = KeptHistoryPath(FSettingsPath.WritePath);
    if (!chkKeepHistory->isChecked()) {
        // Turned off: what was kept goes, so that it does not come back later.
        QFile::remove(path);
        return;
    }
    const QString failure = WriteHistoryFile(path, HistoryLines());
    if (!failure.isEmpty()) ReportError(FDialogs, this, QStringLiteral("Numlet"), failure);
}
