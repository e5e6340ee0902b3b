// TfrmMain of NumletS: the history kept across runs, in NumletS.history.txt beside NumletS.ini (code page
// 936, the lines of the history list, written atomically at closing when the option is ticked). Another run
// may keep the same file: closing merges this run's lines into what the file holds then. A file this run did
// not read is never removed; turning the option off offers to remove the one it read.
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "common/FileBytes.h"
#include "common/Gb18030.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/SettingsLocation.h"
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

enum class TKeptRead { Missing, Read, Failed };

// Only a regular file is read: a FIFO is refused at once instead of holding up the start or the closing.
TKeptRead ReadKeptHistory(const QString& path, QStringList& lines, std::string& error) {
    std::string bytes;
    switch (ReadFileBytes(QFile::encodeName(path).toStdString(), bytes, error)) {
        case TReadOutcome::Missing: return TKeptRead::Missing;
        case TReadOutcome::Failed: return TKeptRead::Failed;
        case TReadOutcome::Read: break;
    }
    const std::optional<std::string> text = Gb18030ToUtf8(bytes);
    if (!text) {
        error = QStringLiteral("“%1”不是GB18030文本。").arg(path).toStdString();
        return TKeptRead::Failed;
    }
    lines = KeptHistoryLines(QString::fromStdString(*text));
    return TKeptRead::Read;
}

}  // namespace

void TfrmMain::AppendHistoryLine(const QString& line, const std::string& expression, bool restored) {
    FHistory << line;
    (restored ? FKeptRun.restored : FKeptRun.added) << line;
    memHistory->appendPlainText(ShownHistoryLine(line));
    FRecall.Add(expression);
}

void TfrmMain::RestoreKeptHistory() {
    const QString path = KeptHistoryPath(FSettingsPath.ReadPath);
    QStringList lines;
    std::string error;
    switch (ReadKeptHistory(path, lines, error)) {
        case TKeptRead::Missing: return;  // none kept yet
        case TKeptRead::Read:
            FKeptHistoryRead = path;
            for (const QString& line : lines) AppendHistoryLine(line, ExpressionOf(line), true);
            return;
        case TKeptRead::Failed: break;
    }
    // What could not be read is never overwritten or removed: closing leaves it for the user to look at.
    FUnreadableKeptHistory = path;
    Warn(QStringLiteral("历史记录文件无法读取，程序不会修改或删除它.\r详细信息为:") + QString::fromStdString(error));
}

void TfrmMain::KeepHistoryToggled(bool keep) {
    if (keep || FKeptHistoryRead.isEmpty() || !QFileInfo::exists(FKeptHistoryRead)) return;
    if (!AskYesNo(QStringLiteral("不再保留历史记录。是否删除已保留的历史记录文件“%1”?").arg(FKeptHistoryRead))) return;
    if (!QFile::remove(FKeptHistoryRead)) {
        Warn(QStringLiteral("无法删除历史记录文件“%1”。").arg(FKeptHistoryRead));
        return;
    }
    // What the window shows is now this run's own: ticked again, it is kept as new lines.
    FKeptHistoryRead.clear();
    FKeptRun = {{}, false, FHistory};
}

bool TfrmMain::KeepHistory() {
    // Unticked, the file is left as it is: it was removed when the option was turned off, if the user wished.
    if (!chkKeepHistory->isChecked()) return true;
    if (FSettingsPath.WritePath.isEmpty()) {
        if (FKeptRun.added.isEmpty()) return true;
        ReportError(FDialogs, this, QStringLiteral("Numlet"),
                    NoSettingsFolderReason() + QStringLiteral("\r本次的历史记录也无法保留。请先用“保存”另存历史记录，"
                                                              "或取消“退出时保留历史记录”后再退出。"));
        return false;
    }
    const QString path = KeptHistoryPath(FSettingsPath.WritePath);
    // What the file holds now: the one written to, or, before it exists, the one read at the start.
    const QString current = QFileInfo::exists(path) || FKeptHistoryRead.isEmpty() ? path : FKeptHistoryRead;
    QStringList onDisk;
    std::string error;
    const bool unreadable = (!FUnreadableKeptHistory.isEmpty() && SameFile(current, FUnreadableKeptHistory)) ||
                            ReadKeptHistory(current, onDisk, error) == TKeptRead::Failed;
    if (unreadable) {
        if (FKeptRun.added.isEmpty()) return true;
        ReportError(FDialogs, this, QStringLiteral("Numlet"),
                    QStringLiteral("历史记录文件“%1”无法读取，没有覆盖它，本次的历史记录还没有保留。"
                                   "请先用“保存”另存历史记录，或取消“退出时保留历史记录”后再退出。")
                        .arg(current));
        return false;
    }
    const QStringList merged = MergeKeptHistory(onDisk, FKeptRun);
    const QString failure = WriteHistoryFile(path, merged);
    if (failure.isEmpty()) {
        // Written: a second closing (one refused later) must not append the same lines again.
        FKeptRun = {merged, false, {}};
        FKeptHistoryRead = path;
        return true;
    }
    ReportError(FDialogs, this, QStringLiteral("Numlet"),
                failure + QStringLiteral("\r程序没有退出，历史记录仍在窗口中。"));
    return false;
}

}  // namespace numlets
