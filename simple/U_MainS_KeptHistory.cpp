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
#include <QTextCursor>

#include "common/FileBytes.h"
#include "common/FileTail.h"
#include "common/Gb18030.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/FileExport.h"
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

// The kept file's end that the list shows: the newest lines, so that a history of any size opens at once.
constexpr std::size_t kShownBytes = 4u << 20;

std::string LocalName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The bytes to append to a file whose last byte is `last`: a line end first when its last line has none.
QByteArray AfterLast(const std::string& last, const QByteArray& lines) {
    return !last.empty() && last.back() != '\n' ? QByteArrayLiteral("\r\n") + lines : lines;
}

// The file's last byte, or nothing for an empty or missing file.
std::string LastByteOf(const QString& path) {
    const qint64 size = QFileInfo(path).size();
    std::string last, error;
    if (size > 0) ReadFileFrom(LocalName(path), static_cast<std::uint64_t>(size - 1), last, error);
    return last;
}

}  // namespace

void TfrmMain::AppendHistoryLine(const QString& line, const std::string& expression) {
    FHistory << line;
    FKeptRun.added << line;
    memHistory->appendPlainText(ShownHistoryLine(line));
    FRecall.Add(expression);
}

void TfrmMain::RestoreKeptHistory() {
    const QString path = KeptHistoryPath(FSettingsPath.ReadPath);
    TFileTail tail;
    std::string error;
    switch (ReadFileTail(LocalName(path), kShownHistoryLines, kShownBytes, tail, error)) {
        case TReadOutcome::Missing: return;  // none kept yet
        case TReadOutcome::Failed: break;
        case TReadOutcome::Read:
            // The tail begins at a line's start, where a GB18030 character begins too (LF is never part of one).
            if (const std::optional<std::string> text = Gb18030ToUtf8(tail.bytes)) {
                FKeptHistoryRead = path;
                FKeptSize = static_cast<qint64>(tail.size);
                ShowRestoredHistory(KeptHistoryLines(QString::fromStdString(*text)));
                return;
            }
            error = QStringLiteral("“%1”不是GB18030文本。").arg(path).toStdString();
            break;
    }
    // What could not be read is never overwritten or removed: closing leaves it for the user to look at.
    FUnreadableKeptHistory = path;
    Warn(QStringLiteral("历史记录文件无法读取，程序不会修改或删除它.\r详细信息为:") + QString::fromStdString(error));
}

void TfrmMain::ShowRestoredHistory(const QStringList& lines) {
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString& line : lines) {
        shown << ShownHistoryLine(line);
        FRecall.Add(ExpressionOf(line));
    }
    FHistory = lines;
    memHistory->setPlainText(shown.join(QLatin1Char('\n')));
    memHistory->moveCursor(QTextCursor::End);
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
    FKeptRun = {false, FHistory};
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
    if (!FUnreadableKeptHistory.isEmpty() && SameFile(path, FUnreadableKeptHistory)) {
        if (FKeptRun.added.isEmpty()) return true;
        ReportError(FDialogs, this, QStringLiteral("Numlet"),
                    QStringLiteral("历史记录文件“%1”无法读取，没有覆盖它，本次的历史记录还没有保留。"
                                   "请先用“保存”另存历史记录，或取消“退出时保留历史记录”后再退出。")
                        .arg(path));
        return false;
    }
    if (!FKeptRun.cleared && FKeptRun.added.isEmpty()) return true;  // nothing new: the file stays as it is
    const QString failure = FKeptRun.cleared ? RewriteKeptHistory(path) : AppendKeptHistory(path);
    if (failure.isEmpty()) {
        // Written: a second closing (one refused later) must not add the same lines again.
        FKeptRun = {};
        FKeptHistoryRead = path;
        FKeptSize = QFileInfo(path).size();
        return true;
    }
    ReportError(FDialogs, this, QStringLiteral("Numlet"),
                failure + QStringLiteral("\r程序没有退出，历史记录仍在窗口中。"));
    return false;
}

// This run's lines go after whatever the file holds now, also what another run added meanwhile; older lines are
// not rewritten, so a history of any size is kept at the cost of the new lines only.
QString TfrmMain::AppendKeptHistory(const QString& path) {
    try {
        const QByteArray lines = HistoryFileBytes(path, FKeptRun.added);
        if (QFileInfo(path).isFile())
            return QString::fromStdString(
                AppendToFile(LocalName(path), AfterLast(LastByteOf(path), lines).toStdString()));
        // No file yet where the settings are written: the one read at the start (beside a read-only program)
        // is carried over whole.
        std::string old, error;
        if (!FKeptHistoryRead.isEmpty() && FKeptHistoryRead != path &&
            ReadFileBytes(LocalName(FKeptHistoryRead), old, error) == TReadOutcome::Read)
            return SaveFileAtomically(path, AfterLast(old, lines).prepend(QByteArray::fromStdString(old)));
        return SaveFileAtomically(path, lines);
    } catch (const EHistoryEncodingError& e) {
        return QString::fromStdString(e.Message());
    }
}

// After a clearing: the lines this run had read go; what other runs appended since it read the file stays,
// followed by this run's new lines.
QString TfrmMain::RewriteKeptHistory(const QString& path) {
    try {
        const QByteArray lines = HistoryFileBytes(path, FKeptRun.added);
        const qint64 size = QFileInfo(path).size();
        const qint64 from = FKeptHistoryRead == path && size >= FKeptSize ? FKeptSize : 0;
        std::string others, error;
        if (QFileInfo::exists(path) &&
            ReadFileFrom(LocalName(path), static_cast<std::uint64_t>(from), others, error) != TReadOutcome::Read)
            return QString::fromStdString(error);
        return SaveFileAtomically(path, AfterLast(others, lines).prepend(QByteArray::fromStdString(others)));
    } catch (const EHistoryEncodingError& e) {
        return QString::fromStdString(e.Message());
    }
}

}  // namespace numlets
