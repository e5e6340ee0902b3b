// TfrmMain of NumletS: the history kept across runs, in NumletS.history.txt beside NumletS.ini (code page
// 936, the lines of the history list, written atomically at closing when the option is ticked).
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "common/FileBytes.h"
#include "common/Gb18030.h"
#include "common/gui/ErrorReport.h"
#include "simple/HistoryFile.h"

namespace numlets {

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

bool SameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() ||
           (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath());
}

}  // namespace

void TfrmMain::RestoreKeptHistory() {
    const QString path = KeptHistoryPath(FSettingsPath.ReadPath);
    std::string bytes, error;
    // Only a regular file is read: a FIFO is refused at once instead of holding up the start.
    switch (ReadFileBytes(QFile::encodeName(path).toStdString(), bytes, error)) {
        case TReadOutcome::Missing: return;  // none kept yet
        case TReadOutcome::Failed: break;
        case TReadOutcome::Read:
            if (const std::optional<std::string> text = Gb18030ToUtf8(bytes)) {
                QStringList lines = QString::fromStdString(*text).split(QStringLiteral("\r\n"));
                if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
                for (const QString& line : lines) {
                    memHistory->appendPlainText(line);
                    FRecall.Add(ExpressionOf(line));
                }
                return;
            }
            error = QStringLiteral("“%1”不是GB18030文本。").arg(path).toStdString();
            break;
    }
    // What could not be read is never overwritten or removed: closing leaves it for the user to look at.
    FUnreadableKeptHistory = path;
    Warn(QStringLiteral("历史记录文件无法读取，程序不会修改或删除它.\r详细信息为:") + QString::fromStdString(error));
}

bool TfrmMain::KeepHistory() {
    const QString path = KeptHistoryPath(FSettingsPath.WritePath);
    if (!FUnreadableKeptHistory.isEmpty() && SameFile(path, FUnreadableKeptHistory)) {
        if (!chkKeepHistory->isChecked() || HistoryLines().isEmpty()) return true;
        ReportError(FDialogs, this, QStringLiteral("Numlet"),
                    QStringLiteral("历史记录文件“%1”无法读取，没有覆盖它，本次的历史记录还没有保留。"
                                   "请先用“保存”另存历史记录，或取消“退出时保留历史记录”后再退出。")
                        .arg(path));
        return false;
    }
    if (!chkKeepHistory->isChecked()) {
        // Turned off: what was kept goes, so that it does not come back later.
        QFile::remove(path);
        return true;
    }
    const QString failure = WriteHistoryFile(path, HistoryLines());
    if (failure.isEmpty()) return true;
    ReportError(FDialogs, this, QStringLiteral("Numlet"),
                failure + QStringLiteral("\r程序没有退出，历史记录仍在窗口中。"));
    return false;
}

}  // namespace numlets
