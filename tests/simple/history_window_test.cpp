// The history commands of the NumletS window: saving as code-page-936 text, clearing, choosing the font.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <sys/stat.h>

#include "common/Gb18030.h"
#include "simple/HistoryFile.h"
#include "tests/simple/WindowFixture.h"
#include "tests/support/ScratchMount.h"

namespace {

// A missing or unopenable file reads as "<missing>", which matches no expected content, empty
// included, so an absent file fails rather than passing as empty.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY here returns only from this helper; the calling test carries on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;
    numlets::TfrmMain* w = nullptr;

    void Calculate(const QString& typed) const { f->Calculate(typed); }

    // The overwrite question as the window is expected to word it, with the full path in brackets.
    QString OverwriteQuestion(const QString& path) const {
        return QStringLiteral("文件已经存在,你确定要覆盖文件[") + path + QStringLiteral("]吗?");
    }

private slots:
    void init() {
        f = std::make_unique<TWindowFixture>();
        w = &f->Open();
    }

    // Columns: the path chosen in the save dialog and the path HistoryFilePath must return. ".txt"
    // in any case stays, any other extension gets ".txt" appended, a dot in a folder name does not
    // count, and "a." becomes "a..txt".
    void txtRule_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/d/history"
                                      << "/d/history.txt";
        QTest::newRow("upper-case .TXT stays") << "/d/a.TXT"
                                               << "/d/a.TXT";
        QTest::newRow("other extension kept, .txt added") << "/d/a.log"
                                                          << "/d/a.log.txt";
        QTest::newRow("blanks after the extension are trimmed") << "/d/a.txt "
                                                                << "/d/a.txt ";
        QTest::newRow("a dot in a folder name is no extension") << "/d/v1.txt/history"
                                                                << "/d/v1.txt/history.txt";
        QTest::newRow("a dot alone is an extension that is not .txt") << "/d/a."
                                                                      << "/d/a..txt";
    }
    void txtRule() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(HistoryFilePath(chosen), saved);
    }

    void save_writesGb18030LinesWithCrLf() {
        Calculate(QStringLiteral("1+2"));
        Calculate(QStringLiteral("50％"));
        // fileAnswers queues the path the scripted save dialog returns; "history" gains ".txt" by
        // the rule above.
        f->dialogs.fileAnswers.push_back(f->folder.filePath(QStringLiteral("history")));
        w->btnSaveasClick();

        // The first dialog asked is the save dialog, titled as shown and with a filter that names
        // *.txt.
        const auto& asked = f->dialogs.asked.front();
        QCOMPARE(asked.kind, QStringLiteral("save"));
        QCOMPARE(asked.title, QStringLiteral("保存结算结果"));
        QVERIFY(asked.text.contains(QStringLiteral("*.txt")));
        // "％" is A3 A5 in code page 936.
        QCOMPARE(ReadBytes(f->folder.filePath(QStringLiteral("history.txt"))),
                 QByteArray("1+2=3.00\r\n50\xA3\xA5=0.50\r\n"));
        // A successful save shows no message afterwards.
        QCOMPARE(f->dialogs.messages(), QStringList());
    }

    void save_emptyHistoryGivesEmptyFile() {
        const QString path = f->folder.filePath(QStringLiteral("empty.txt"));
        f->dialogs.fileAnswers.push_back(path);
        w->btnSaveasClick();
        // An empty history gives a file of zero bytes, with no line end.
        QCOMPARE(ReadBytes(path), QByteArray());
    }

    void save_cancelledDialogWritesNothing() {
        Calculate(QStringLiteral("1+2"));
        // No file answer is queued, which this test treats as a cancelled dialog: no .txt file may
        // appear in the folder.
        w->btnSaveasClick();
        QCOMPARE(QDir(f->folder.path()).entryList({QStringLiteral("*.txt")}), QStringList());
    }

    void save_overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("afterwards");
        QTest::newRow("Yes replaces the file") << int(QMessageBox::Yes) << QByteArray("1+2=3.00\r\n");
        QTest::newRow("No keeps the file") << int(QMessageBox::No) << QByteArray("old content");
    }
    void save_overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(QByteArray, afterwards);
        const QString path = f->folder.filePath(QStringLiteral("old.txt"));
        WriteBytes(path, "old content");
        // Owner read and write plus group read, set beforehand so the check at the end can tell
        // whether replacing the file kept them.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        Calculate(QStringLiteral("1+2"));
        // "old" becomes old.txt, which already exists, so the overwrite question is asked and
        // answered from buttonAnswers.
        f->dialogs.fileAnswers.push_back(f->folder.filePath(QStringLiteral("old")));
        f->dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        w->btnSaveasClick();

        // back() is the question, since the save dialog was asked first.
        const auto& question = f->dialogs.asked.back();
        QCOMPARE(question.text, OverwriteQuestion(path));
        QCOMPARE(question.title, QStringLiteral("Numlet"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(ReadBytes(path), afterwards);
        // Replacing goes through a temporary file; the user's permissions must survive it.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), permissions);
    }

    void save_fullDiskKeepsTheOldFileAndSaysSo() {
        const QString disk = f->folder.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        ScratchMount mounts;
        // A 64 KiB tmpfs gives a disk that really fills; without the rights to mount one, the test
        // is skipped.
        if (!mounts.Tmpfs(disk.toStdString(), "64k")) QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = disk + QStringLiteral("/history.txt");
        WriteBytes(path, "old content");
        // Each line holds at least the 50 ones and an "=", so 2000 lines pass 100,000 bytes, more
        // than the 64 KiB disk holds.
        for (int i = 0; i < 2000; ++i) Calculate(QString(50, QLatin1Char('1')));
        f->dialogs.fileAnswers.push_back(path);
        f->dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        w->btnSaveasClick();
        QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(f->dialogs.asked.back().text, QStringLiteral("无法写入文件“%1”：磁盘空间不足。").arg(path));
        // The old file stays whole, and the only file left in the folder, hidden ones included, is
        // history.txt: no temporary is left behind.
        QCOMPARE(ReadBytes(path), QByteArray("old content"));
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("history.txt")});
    }

    void save_throughASymbolicLinkReplacesItsTarget() {
        const QString target = f->folder.filePath(QStringLiteral("real.txt"));
        const QString link = f->folder.filePath(QStringLiteral("link.txt"));
        WriteBytes(target, "old content");
        // The link's relative target "real.txt" resolves inside the same folder.
        QVERIFY(QFile::link(QStringLiteral("real.txt"), link));
        Calculate(QStringLiteral("1+2"));
        f->dialogs.fileAnswers.push_back(link);
        f->dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        w->btnSaveasClick();
        // The link is still a link and its target holds the new lines, so the save went through
        // the link instead of putting a plain file in its place.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(target), QByteArray("1+2=3.00\r\n"));
    }

    void save_unwritablePathIsReportedAndLeavesNoFile() {
        Calculate(QStringLiteral("1+2"));
        // The folder does not exist, so the write must fail with a Critical message titled
        // "Numlet" and create nothing.
        const QString path = f->folder.filePath(QStringLiteral("no-such-folder/history.txt"));
        f->dialogs.fileAnswers.push_back(path);
        w->btnSaveasClick();
        QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(f->dialogs.asked.back().title, QStringLiteral("Numlet"));
        QVERIFY(!QFile::exists(path));
    }

    void clear_asksAndRemovesOnlyOnYes_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("Yes empties") << int(QMessageBox::Yes) << QString();
        QTest::newRow("No keeps") << int(QMessageBox::No) << QStringLiteral("1+2=3.00");
    }
    void clear_asksAndRemovesOnlyOnYes() {
        QFETCH(int, answer);
        QFETCH(QString, afterwards);
        Calculate(QStringLiteral("1+2"));
        f->dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        w->btnClearClick();
        // The clearing question is asked exactly once, whatever the answer.
        QCOMPARE(f->dialogs.messages(), QStringList{QStringLiteral("你确定要清空历次计算结果吗?")});
        QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Question);
        QCOMPARE(memHistory(*w)->toPlainText(), afterwards);
    }

    void font_dialogStartsFromItsLastAnswerNotFromTheHistory() {
        // The font the dialog must start from before any answer has been given.
        const QFont initialPreset(QStringLiteral("MS Sans Serif"), 8);
        memHistory(*w)->setFont(QFont(QStringLiteral("Courier"), 20));
        // The scripted dialog's text records the font it started from, here the preset rather than
        // the history's Courier 20.
        w->btnFontClick();  // cancelled: nothing changes
        QCOMPARE(f->dialogs.asked.back().text, initialPreset.toString());
        QCOMPARE(memHistory(*w)->font().pointSize(), 20);

        QFont chosen(QStringLiteral("DejaVu Serif"), 12);
        chosen.setItalic(true);
        f->dialogs.fontAnswers.push_back(chosen);
        w->btnFontClick();
        // An accepted answer is applied to the history as a whole font, italic included.
        QCOMPARE(memHistory(*w)->font(), chosen);

        // The history's font is changed behind the dialog's back; the next dialog must still start
        // from the last answer.
        memHistory(*w)->setFont(QFont(QStringLiteral("Courier"), 20));
        w->btnFontClick();
        QCOMPARE(f->dialogs.asked.back().text, chosen.toString());
    }

    // Up and Down walk this run's expressions, Escape brings back what was being typed.
    void arrowKeysWalkTheExpressions() {
        Calculate(QStringLiteral("1+1"));
        Calculate(QStringLiteral("2*3"));
        // Text being typed that Escape must later bring back.
        edtExpression(*w)->setText(QStringLiteral("7-"));
        QLineEdit* box = edtExpression(*w);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("2*3"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("1+1"));
        QTest::keyClick(box, Qt::Key_Up);  // the oldest stays
        QCOMPARE(box->text(), QStringLiteral("1+1"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("2*3"));
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->text(), QStringLiteral("7-"));
        // Clearing the history forgets its expressions.
        f->dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        w->btnClearClick();
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("7-"));
    }

    // Double-clicking a line recalls its expression part, inner spaces included.
    void doubleClickRecallsTheLinesExpression() {
        Calculate(QStringLiteral("1 + 1"));
        Calculate(QStringLiteral("2*3"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        edtExpression(*w)->clear();
        const QTextBlock first = memHistory(*w)->document()->firstBlock();
        QTextCursor cursor(first);
        // The centre of the first block's cursor rectangle, in viewport coordinates, lies inside
        // the first line; the window is exposed first so the layout gives real positions.
        const QPoint inFirstLine = memHistory(*w)->cursorRect(cursor).center();
        QTest::mouseDClick(memHistory(*w)->viewport(), Qt::LeftButton, Qt::NoModifier, inFirstLine);
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("1 + 1"));
    }

    // After a calculation the expression stays selected, so typing replaces it.
    void theExpressionIsSelectedAfterACalculation() {
        Calculate(QStringLiteral("1+2"));
        QCOMPARE(edtExpression(*w)->selectedText(), QStringLiteral("1+2"));
        chkClearInputAndResult(*w)->setChecked(true);
        // With the clearing option ticked there is nothing left to select: the box is empty.
        Calculate(QStringLiteral("1+2"));
        QCOMPARE(edtExpression(*w)->text(), QString());
    }

    // With "退出时保留历史记录" ticked, the history (and its recall) comes back in the next run; unticked,
    // the kept file goes and nothing comes back.
    void keptHistoryComesBackInTheNextRun() {
        // Ticking the option makes close write the kept file beside the settings.
        chkKeepHistory(*w)->setChecked(true);
        Calculate(QStringLiteral("1+2"));
        Calculate(QStringLiteral("半径"));  // invalid: no history line
        Calculate(QStringLiteral("2*3"));
        // Closing writes NumletS.history.txt in the program folder, each line ended by CR LF, with
        // no line for the invalid expression.
        w->close();
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        QCOMPARE(ReadBytes(kept), QByteArray("1+2=3.00\r\n2*3=6.00\r\n"));

        // A new window on the same folder reads the settings and the kept file back. Two Ups reach
        // the oldest restored expression, so restored lines join the recall list.
        w = &f->Open();
        QVERIFY(chkKeepHistory(*w)->isChecked());
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00\n2*3=6.00"));
        QTest::keyClick(edtExpression(*w), Qt::Key_Up);
        QTest::keyClick(edtExpression(*w), Qt::Key_Up);
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("1+2"));

        // Turning the option off offers to remove the file that was read; Yes removes it.
        f->dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        // Unticking asks right away, and the queued Yes removes the file.
        chkKeepHistory(*w)->setChecked(false);
        QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Question);
        QVERIFY(f->dialogs.asked.back().text.contains(kept));
        QVERIFY(!QFile::exists(kept));
        w->close();
        // Closing with the option off does not write the file again.
        QVERIFY(!QFile::exists(kept));
        w = &f->Open();
        QCOMPARE(memHistory(*w)->toPlainText(), QString());
    }

    // A kept history is removed only by the user's own answer: not by a run that did not read it (the option
    // off, as without NumletS.ini), and not when the answer to the question is No.
    void aKeptHistoryIsNeverRemovedWithoutAsking_data() {
        // Columns: the settings lines (none means no NumletS.ini is written) and whether the test
        // unticks the option itself.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("untick");
        QTest::newRow("no settings file") << QStringList{} << false;
        QTest::newRow("option off") << QStringList{"[NumletS]", "KeepHistory=0"} << false;
        // "yes" is no readable value, so the option reads as off, as in the rows above it.
        QTest::newRow("unreadable option value") << QStringList{"[NumletS]", "KeepHistory=yes"} << false;
        QTest::newRow("unticked, answered No") << QStringList{"[NumletS]", "KeepHistory=1"} << true;
    }
    void aKeptHistoryIsNeverRemovedWithoutAsking() {
        QFETCH(QStringList, settings);
        QFETCH(bool, untick);
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        WriteBytes(kept, "1+2=3.00\r\n");
        // The kept file exists in every row; only the settings differ.
        if (!settings.isEmpty()) f->WriteSettings(settings);
        w = &f->Open();
        if (untick) {
            chkKeepHistory(*w)->setChecked(false);  // the scripted answer is No
            QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Question);
        }
        Calculate(QStringLiteral("2*3"));
        // close succeeds, and the file must be byte-for-byte unchanged: neither removed nor
        // extended by "2*3".
        QVERIFY(w->close());
        QCOMPARE(ReadBytes(kept), QByteArray("1+2=3.00\r\n"));
    }

    // Two runs keep the same file: the one that closes last appends its own lines to what the other wrote,
    // instead of writing over them. A clearing drops this run's restored lines, not the other run's.
    void twoRunsKeepEachOthersLines_data() {
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<QByteArray>("expected");
        // The file starts with "0", the other run adds "1", and this run adds "2". The other
        // closes first, so this run appends to 0 and 1. When this run clears, it drops its
        // restored "0" but keeps the other run's "1".
        QTest::newRow("both add") << false << QByteArray("0=0.00\r\n1=1.00\r\n2=2.00\r\n");
        QTest::newRow("the last one cleared") << true << QByteArray("1=1.00\r\n2=2.00\r\n");
    }
    void twoRunsKeepEachOthersLines() {
        QFETCH(bool, clearFirst);
        QFETCH(QByteArray, expected);
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        WriteBytes(kept, "0=0.00\r\n");
        // KeepSpace=0 gives lines such as "1=1.00", with no spaces around "=".
        f->WriteSettings({QStringLiteral("[NumletS]"), QStringLiteral("KeepSpace=0"), QStringLiteral("KeepHistory=1")});
        w = &f->Open();
        // A second window on the same settings and folder, sharing the fixture's dialogs and
        // shell; both read the kept file when they open.
        numlets::TfrmMain other(f->dialogs, f->shell, f->SettingsPath(), f->folder.path());
        edtExpression(other)->setText(QStringLiteral("1"));
        other.btnCalcClick();
        Calculate(QStringLiteral("2"));
        if (clearFirst) {
            f->dialogs.buttonAnswers.push_back(QMessageBox::Yes);
            w->btnClearClick();
            Calculate(QStringLiteral("2"));
        }
        // The other window closes first, so w is the one that closes last.
        QVERIFY(other.close());
        QVERIFY(w->close());
        QCOMPARE(ReadBytes(kept), expected);
    }

    // A lone CR (or a line separator) inside a kept line stays inside it: the list shows one line per entry.
    // Lines ended by a bare LF, as other programs write them, are lines of their own. The file's lines are never
    // rewritten: new ones follow, after a line end where the last line had none.
    void oddCharactersKeepTheirLinesWhole() {
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        // Two lines with odd characters inside, a lone CR and U+2028, converted to GB18030 through
        // the dereferenced result of Utf8ToGb18030.
        const QByteArray lines =
            QByteArray::fromStdString(*Utf8ToGb18030(QStringLiteral("1\r+1=2.00\r\n3\u2028=3.00\r\n").toStdString()));
        // Two more lines follow, ended by bare LFs, the last one with no line end at all.
        WriteBytes(kept, lines + "4=4.00\n5=5.00");
        f->WriteSettings({QStringLiteral("[NumletS]"), QStringLiteral("KeepSpace=0"), QStringLiteral("KeepHistory=1")});
        w = &f->Open();
        // Four blocks: the two odd lines whole, plus the two LF lines.
        QCOMPARE(memHistory(*w)->document()->blockCount(), 4);
        QVERIFY(w->close());
        // Closing without new lines leaves the file byte-for-byte as it was.
        QCOMPARE(ReadBytes(kept), lines + "4=4.00\n5=5.00");
        w = &f->Open();
        Calculate(QStringLiteral("6"));
        QVERIFY(w->close());
        // A CR LF first closes the unended "5=5.00", then the new line follows with its own CR LF.
        QCOMPARE(ReadBytes(kept), lines + "4=4.00\n5=5.00\r\n6=6.00\r\n");
    }

    // A long kept history: the list shows the newest lines only, recalls them by their own expressions, and
    // closing adds this run's line to the file without touching the older ones.
    void aLongKeptHistoryShowsItsNewestLines() {
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        QByteArray bytes;
        // 30000 lines of the form "k=k.00".
        for (int k = 1; k <= 30000; ++k) bytes += QByteArray::number(k) + "=" + QByteArray::number(k) + ".00\r\n";
        WriteBytes(kept, bytes);
        f->WriteSettings({QStringLiteral("[NumletS]"), QStringLiteral("KeepSpace=0"), QStringLiteral("KeepHistory=1")});
        w = &f->Open();
        QCOMPARE(memHistory(*w)->document()->blockCount(), 10000);
        QCOMPARE(memHistory(*w)->document()->firstBlock().text(), QStringLiteral("20001=20001.00"));
        Calculate(QStringLiteral("7*6"));
        // One more line keeps the count at 10000 and drops the oldest, so the first line becomes
        // 20002.
        QCOMPARE(memHistory(*w)->document()->blockCount(), 10000);
        QCOMPARE(memHistory(*w)->document()->firstBlock().text(), QStringLiteral("20002=20002.00"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QPlainTextEdit* list = memHistory(*w);
        // Scrolls to the end, so the last line is on screen for the double click.
        list->moveCursor(QTextCursor::End);
        const QPoint inLastLine = list->cursorRect(QTextCursor(list->document()->lastBlock())).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, inLastLine);
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("7*6"));
        QVERIFY(w->close());
        // The file holds all 30000 old lines, including the 20000 never shown, plus the new one.
        QCOMPARE(ReadBytes(kept), bytes + "7*6=42.00\r\n");
    }

    // A bad key before KeepHistory costs only its own setting: the kept lines come back, and closing keeps
    // them and the option.
    void aBadKeyDoesNotCostTheKeptHistory() {
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        WriteBytes(kept, "1+2=3.00\r\n2*3=6.00\r\n");
        // "8x" is no valid FontSize. The start reports one failure with the prefix checked below,
        // yet KeepHistory after it is still read.
        f->WriteSettings({QStringLiteral("[NumletS]"), QStringLiteral("FontSize=8x"), QStringLiteral("KeepHistory=1")});
        w = &f->Open();
        QCOMPARE(f->dialogs.asked.size(), size_t(1));
        QVERIFY(f->dialogs.asked[0].text.startsWith(QStringLiteral("程序初始化配置信息失败.\r详细信息为:")));
        QVERIFY(chkKeepHistory(*w)->isChecked());
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00\n2*3=6.00"));
        QVERIFY(w->close());
        QCOMPARE(ReadBytes(kept), QByteArray("1+2=3.00\r\n2*3=6.00\r\n"));
        // The settings written at closing keep KeepHistory=1 with a CR LF.
        QVERIFY(ReadBytes(f->SettingsPath()).contains("KeepHistory=1\r\n"));
    }

    // A kept history that cannot be read (not GB18030 text, or not a regular file) is reported at the start
    // and never overwritten or removed; a FIFO does not hold up the start.
    void anUnreadableKeptHistoryIsLeftAlone_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("byte 0x80") << false;
        QTest::newRow("FIFO") << true;
    }
    void anUnreadableKeptHistoryIsLeftAlone() {
        QFETCH(bool, fifo);
        const QString kept = f->folder.filePath(QStringLiteral("NumletS.history.txt"));
        // The FIFO is made with mode 0600. A failed QCOMPARE here ends the test before the window
        // opens.
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
        else
            WriteBytes(kept, "\x80");
        f->WriteSettings({QStringLiteral("[NumletS]"), QStringLiteral("KeepHistory=1")});
        // Opening a FIFO for reading normally waits for a writer, so the test would hang here if
        // the window opened it that way.
        w = &f->Open();
        QCOMPARE(f->dialogs.asked.size(), size_t(1));
        QVERIFY(f->dialogs.asked[0].text.startsWith(QStringLiteral("历史记录文件无法读取，程序不会修改或删除它.")));
        QCOMPARE(f->dialogs.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(memHistory(*w)->toPlainText(), QString());

        // With lines to keep, closing says why it cannot keep them and stays open.
        Calculate(QStringLiteral("1+2"));
        const QString lines = memHistory(*w)->toPlainText();
        QVERIFY(lines.startsWith(QStringLiteral("1+2")));
        // close returns false: with lines to keep and an unreadable file, the window refuses to
        // close and keeps its lines.
        QVERIFY(!w->close());
        QVERIFY(f->dialogs.asked.back().text.contains(QStringLiteral("无法读取，没有覆盖它")));
        QCOMPARE(memHistory(*w)->toPlainText(), lines);
        // Unticked, it closes, and the file is still not removed.
        chkKeepHistory(*w)->setChecked(false);
        QVERIFY(w->close());
        const QFileInfo info(kept);
        QVERIFY(info.exists());
        // The FIFO is still there and still not a regular file; the byte file still holds its
        // single byte.
        if (fifo)
            QVERIFY(!info.isFile());
        else
            QCOMPARE(ReadBytes(kept), QByteArray("\x80"));
    }

    // A full disk at closing: the history cannot be kept, the error is shown and the window stays open with
    // its lines; the old kept file is whole.
    void aFailedKeepAtClosingKeepsTheWindowOpen() {
        const QString disk = f->folder.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        ScratchMount mounts;
        if (!mounts.Tmpfs(disk.toStdString(), "64k")) QSKIP("cannot mount a tmpfs here (needs root)");
        const QString kept = disk + QStringLiteral("/NumletS.history.txt");
        WriteBytes(kept, "1+2=3.00\r\n");
        // The settings file lies on the small disk and is passed to Open, and the kept file is
        // expected beside it there.
        WriteBytes(disk + QStringLiteral("/NumletS.ini"), "[NumletS]\r\nKeepHistory=1\r\n");
        w = &f->Open(disk + QStringLiteral("/NumletS.ini"));
        for (int i = 0; i < 2000; ++i) Calculate(QString(50, QLatin1Char('1')));
        const QString lines = memHistory(*w)->toPlainText();
        w->show();
        // close refuses and the window stays visible, with a Critical message that begins with the
        // full-disk text naming the kept file.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(f->dialogs.asked.back().icon, QMessageBox::Critical);
        QVERIFY(f->dialogs.asked.back().text.startsWith(QStringLiteral("无法写入文件“%1”：磁盘空间不足。").arg(kept)));
        QCOMPARE(memHistory(*w)->toPlainText(), lines);
        QCOMPARE(ReadBytes(kept), QByteArray("1+2=3.00\r\n"));
        // Once the option is unticked, nothing is kept and the close goes through.
        chkKeepHistory(*w)->setChecked(false);
        QVERIFY(w->close());
    }

    void historyIsNotKeptByDefault() {
        // The option starts unticked, so closing writes no file and the next run starts with an
        // empty list.
        QVERIFY(!chkKeepHistory(*w)->isChecked());
        Calculate(QStringLiteral("1+2"));
        w->close();
        QVERIFY(!QFile::exists(f->folder.filePath(QStringLiteral("NumletS.history.txt"))));
        w = &f->Open();
        QCOMPARE(memHistory(*w)->toPlainText(), QString());
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
