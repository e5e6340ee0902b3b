// Document files of the Numlet window: save and reopen, the save question, bad files, drops, command line.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"
#include "full/core/DocumentFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Reads the whole file. A file that cannot be opened or does not exist gives the same empty array
// as an empty file, so a caller that needs to tell them apart has to check existence separately.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or overwrites the file with exactly the given bytes. If the file cannot be opened,
// QVERIFY records the failure and returns from this helper only, and the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Question shown when a modified document is closed. It is compared word for word with the message
// list, so a change to the program's wording must be made here as well.
const QString kCloseQuestion = QStringLiteral("文件已经被修改,确定要保存及退出程序吗?");
// Question shown before New, Open, a drop or a demo replaces a modified document.
const QString kDemoQuestion = QStringLiteral("文件已经被修改,确定要保存吗?");

}  // namespace

// Each test builds its own TMainWindowFixture and queues answers in its dialogs member before the
// step that asks. It then checks what was asked through the asked list. A second fixture is used
// wherever a fresh window has to read a file back.
class TFilesWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Saves a new document through the save dialog and opens the file in a second window. The text
    // must come back character for character, including the empty line and the trailing blanks.
    void saveAndReopenGiveBackTheSameLines() {
        // Five lines. The empty third line and the spaces after "CPU" and "blanks" must survive
        // the round trip.
        const QString text = QStringLiteral("1390     'CPU \n+1090    '主板，华硕\n\n  'trailing blanks   \n+30 '键盘");
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, text);
        // The answer has no extension, so the written name gains ".qlc", as the path below
        // expects.
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("parts")));
        w.Command("mmiSave")->trigger();  // a new document goes through the save dialog
        const QString path = f.PathOf(QStringLiteral("parts.qlc"));
        QCOMPARE(f.dialogs.asked.at(0).kind, QStringLiteral("save"));
        QCOMPARE(f.dialogs.asked.at(0).title, QStringLiteral("保存"));
        // Before any file is chosen, the dialog starts at a default name.
        QCOMPARE(QFileInfo(f.dialogs.asked.at(0).start).fileName(), QStringLiteral("Quillon.qlc"));
        QCOMPARE(w.DocumentFile(), path);
        // Save turns disabled once the text matches the file. Save's enabled state serves as the
        // modified flag throughout these tests.
        QVERIFY(!w.Command("mmiSave")->isEnabled());
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: ") + path);
        const QByteArray bytes = readFile(path);
        // Five lines give five CRLF pairs, so the last line also ends with one instead of the file
        // ending bare.
        QCOMPARE(bytes.count("\r\n"), 5);
        // Lines are not written as plain text, so the readable word from the first line must not
        // appear in the bytes.
        QVERIFY(!bytes.contains("CPU"));

        TMainWindowFixture g;
        numlet::TfrmMain& reopened = g.Open();
        EditDocument(reopened, QStringLiteral("old"));
        // This answer goes to the replace question. The queued path is then taken by the open
        // dialog, which is why that dialog sits at index 1.
        g.dialogs.buttonAnswers.push_back(QMessageBox::No);  // the modified "old" is not saved
        g.dialogs.fileAnswers.push_back(path);
        reopened.Command("mmiOpen")->trigger();
        QCOMPARE(g.dialogs.asked.at(1).title, QStringLiteral("打开"));
        QCOMPARE(g.dialogs.asked.at(1).text, QStringLiteral("Quillon Calculator ( *.qlc );;All Files ( *.* )"));
        QCOMPARE(retText(reopened)->toPlainText(), text);
        QVERIFY(!reopened.Command("mmiSave")->isEnabled());
        QCOMPARE(reopened.DocumentFile(), path);
        QCOMPARE(stbStatusPanel(reopened)->text(), QStringLiteral("文件: ") + path);
        // After an open, the cursor starts at the top of the document.
        QCOMPARE(retText(reopened)->textCursor().position(), 0);
    }

    // One line of a megabyte is kept as one line, uncoloured and with its glyphs kept between layouts, and is
    // typed in and saved back exactly.
    void aMegabyteLineOpensEditsAndSavesExactly() {
        // The line grows by 7-character pieces from "0". Since 1 + 7 × 142857 = 1,000,000, the
        // loop stops at exactly one million characters.
        std::string line = "0";
        while (line.size() < 1'000'000) line += "+123.45";
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        const QString path = f.PathOf(QStringLiteral("one-line.qlc"));
        // The file is written through the file format functions, so its content does not depend on
        // the window's save code.
        WriteDocumentFile(path.toStdString(), {line});
        w.OpenDocument(path);
        TDocumentEdit* editor = retText(w);
        QCOMPARE(editor->blockCount(), 1);
        QCOMPARE(editor->toPlainText().toStdString(), line);
        const QTextBlock block = editor->document()->firstBlock();
        QVERIFY(block.layout()->cacheEnabled());
        QVERIFY(block.layout()->formats().isEmpty());
        QCOMPARE(block.layout()->lineCount(), 1);  // not wrapped: the horizontal scroll bar reaches the end
        QCOMPARE(editor->document()->defaultTextOption().textDirection(), Qt::LeftToRight);

        QTextCursor middle = editor->textCursor();
        // The document has a single block starting at 0, so the cursor position is also the offset
        // in the string. The insert into line further down uses the same 500,000.
        middle.setPosition(500'000);
        editor->setTextCursor(middle);
        QTest::keyClicks(editor, QStringLiteral("7"));
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("+1"));
        // Typing at the end must scroll the view to the right and keep the cursor inside the
        // viewport.
        QVERIFY(editor->horizontalScrollBar()->value() > 0);
        QVERIFY(editor->viewport()->rect().contains(editor->cursorRect()));
        QVERIFY(w.Command("mmiSave")->isEnabled());

        w.Command("mmiSave")->trigger();
        // Replays the two edits on the string: "7" at offset 500,000, then "+1" at the end,
        // because the cursor was moved there.
        line.insert(500'000, "7");
        line += "+1";
        QCOMPARE(ReadDocumentFile(path.toStdString()), std::vector<std::string>{line});
        QVERIFY(!w.Command("mmiSave")->isEnabled());
    }

    // Characters the editor shows in a way of its own are kept as they were loaded: a no-break space and a U+2028
    // inside their lines, and a U+2029 (or a frame mark), which the editor can only hold as a block break.
    void opensAndSavesCharactersAsLoaded_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("blocks");
        // blocks is the number of blocks the editor must hold. Each U+2029 or frame mark adds one
        // to the lines split at '\n'.
        QTest::newRow("no-break space") << QStringLiteral("1\u00A0000\n+2") << 2;
        QTest::newRow("line separator") << QStringLiteral("1 'a\u2028b\n+2") << 2;
        QTest::newRow("paragraph separator") << QStringLiteral("+3\u2029+4\n+5") << 3;
        QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\uFDD1c") << 3;
        // Splitting at '\n' gives nine lines, and the two U+2029 add two blocks, which makes
        // eleven.
        QTest::newRow("nine lines become eleven")
            << QStringLiteral("1 '起\n+2\u00A0\n+3 'a\u2028b\n+4\u2029+5\n\n'注\n+(6\n+7)\u2029*2\n-1%") << 11;
    }
    void opensAndSavesCharactersAsLoaded() {
        QFETCH(QString, document);
        QFETCH(int, blocks);
        TMainWindowFixture f;
        std::vector<std::string> lines;
        // Each '\n' separates two document lines. Every other separator stays inside a line
        // string.
        for (const QString& line : document.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
        const QString loaded = f.PathOf(QStringLiteral("loaded.qlc")), saved = f.PathOf(QStringLiteral("saved.qlc"));
        WriteDocumentFile(loaded.toStdString(), lines);
        // The document is passed as a command-line path, so it is loaded while the window is
        // built.
        numlet::TfrmMain& w = f.Open({loaded});
        QCOMPARE(retText(w)->document()->blockCount(), blocks);
        f.dialogs.fileAnswers.push_back(saved);
        w.Command("mmiSaveas")->trigger();
        // Byte equality: line endings, separators and the stored form must all match what was
        // written.
        QCOMPARE(readFile(saved), readFile(loaded));
    }

    // A U+2029 stays with the line it was loaded in when that line is typed in, also when a line break is typed
    // inside it; deleting it joins the two lines for good.
    void aLoadedParagraphSeparatorFollowsEdits() {
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("a.qlc"));
        // The editor holds four blocks: "a", "b", "c" and "d".
        WriteDocumentFile(path.toStdString(), {"a\u2029b", "c\u2029d"});
        numlet::TfrmMain& w = f.Open({path});
        QTextCursor cursor(retText(w)->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        // Appends to block "b", so the blocks become "a", "bx", "y", "c" and "d". The new "y" line
        // ends in a plain line break.
        cursor.insertText(QStringLiteral("x\ny"));
        // Block 4 is now "d". Deleting the character before it removes the separator between "c"
        // and "d".
        cursor.setPosition(retText(w)->document()->findBlockByNumber(4).position());
        cursor.deletePreviousChar();  // "c" and "d" become one line
        w.Command("mmiSave")->trigger();
        // "a" and "bx" still share one line through the U+2029, while "y" and "cd" are lines of
        // their own.
        QCOMPARE(ReadDocumentFile(path.toStdString()), (std::vector<std::string>{"a\u2029bx", "y", "cd"}));
    }

    // An empty text writes a zero-byte file, and reading that file back gives an empty, unmodified
    // document.
    void emptyDocumentIsAnEmptyFile() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("empty.qlc")));
        w.Command("mmiSaveas")->trigger();
        // The file holds no bytes at all, not even a line break.
        QCOMPARE(readFile(f.PathOf(QStringLiteral("empty.qlc"))), QByteArray());
        EditDocument(w, QStringLiteral("x"));
        w.OpenDocument(f.PathOf(QStringLiteral("empty.qlc")));
        QCOMPARE(retText(w)->toPlainText(), QString());
        QVERIFY(!w.Command("mmiSave")->isEnabled());
    }

    // ".qlc" is appended unless the name already ends with it in any letter case. So "calc.txt"
    // becomes "calc.txt.qlc", while "calc.QLC" is kept as it is.
    void saveAsAddsTheExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "calc"
                                      << "calc.qlc";
        QTest::newRow("other extension") << "calc.txt"
                                         << "calc.txt.qlc";
        QTest::newRow("upper case") << "calc.QLC"
                                    << "calc.QLC";
    }
    void saveAsAddsTheExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1+1"));
        f.dialogs.fileAnswers.push_back(f.PathOf(chosen));
        w.Command("mmiSaveas")->trigger();
        // DocumentFile holds the name with the extension, not the name that was chosen.
        QCOMPARE(w.DocumentFile(), f.PathOf(written));
        QVERIFY(QFileInfo::exists(f.PathOf(written)));
    }

    // Save writes straight to the known file while it exists. It goes back to the save dialog once
    // the file has been deleted.
    void saveGoesToTheDialogWhenTheFileHasGone() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1"));
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("a.qlc")));
        w.Command("mmiSave")->trigger();
        retText(w)->appendPlainText(QStringLiteral("+2"));
        w.Command("mmiSave")->trigger();  // the file exists: no dialog
        QCOMPARE(f.dialogs.asked.size(), size_t(1));
        QFile::remove(f.PathOf(QStringLiteral("a.qlc")));
        retText(w)->appendPlainText(QStringLiteral("+3"));
        // No answer is queued, so the dialog returns nothing and counts as cancelled.
        w.Command("mmiSave")->trigger();  // cancelled dialog: nothing written, still modified
        QCOMPARE(f.dialogs.asked.size(), size_t(2));
        QVERIFY(w.Command("mmiSave")->isEnabled());
        // The cancelled save does not write the old path either.
        QVERIFY(!QFileInfo::exists(f.PathOf(QStringLiteral("a.qlc"))));
    }

    // A save into a folder that does not exist shows a critical message and keeps the document
    // modified.
    void failedSaveIsReportedAndKeepsTheModifiedState() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1"));
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("missing-folder/a.qlc")));
        w.Command("mmiSaveas")->trigger();
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(f.dialogs.asked.back().title, QStringLiteral("Numlet"));
        // The message ends with a full stop, in either the Latin or the CJK form (U+3002).
        QVERIFY(f.dialogs.asked.back().text.endsWith(QLatin1Char('.')) ||
                f.dialogs.asked.back().text.endsWith(QChar(0x3002)));
        QVERIFY(w.Command("mmiSave")->isEnabled());
        // The status panel still shows no file, while DocumentFile already holds the failed path,
        // so the two differ after this failure.
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: 无"));
        QCOMPARE(w.DocumentFile(), f.PathOf(QStringLiteral("missing-folder/a.qlc")));
    }

    // New, Open and a dropped document ask before they replace a modified text, as a demo does: Yes saves
    // first, No replaces, Cancel keeps the text (nothing else can bring it back).
    void replacingAModifiedTextAsks_data() {
        // Each of the three commands is run with each of the three answers, giving nine rows.
        // fileAfter is what n.qlc holds afterwards.
        QTest::addColumn<QString>("command");  // "mmiNew", "mmiOpen" or "drop"
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QByteArray>("fileAfter");
        for (const QString& command : {QStringLiteral("mmiNew"), QStringLiteral("mmiOpen"), QStringLiteral("drop")}) {
            const QByteArray name = command.toUtf8();
            // Yes saves the "+3" edit into n.qlc before the text is replaced.
            QTest::newRow(name + ", Yes") << command << int(QMessageBox::Yes) << true << QByteArray("1+2\n+3");
            QTest::newRow(name + ", No") << command << int(QMessageBox::No) << true << QByteArray("1+2");
            QTest::newRow(name + ", Cancel") << command << int(QMessageBox::Cancel) << false << QByteArray("1+2");
        }
    }
    void replacingAModifiedTextAsks() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(QByteArray, fileAfter);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QString path = f.PathOf(QStringLiteral("n.qlc"));
        const QString other = f.PathOf(QStringLiteral("other.qlc"));
        // Saving "9" as other.qlc gives Open and the drop a document to load.
        EditDocument(w, QStringLiteral("9"));
        f.dialogs.fileAnswers.push_back(other);
        w.Command("mmiSaveas")->trigger();
        EditDocument(w, QStringLiteral("1+2"));
        f.dialogs.fileAnswers.push_back(path);
        w.Command("mmiSaveas")->trigger();
        // Makes the document modified against n.qlc.
        retText(w)->appendPlainText(QStringLiteral("+3"));
        // Cleared so that front() is the replace question.
        f.dialogs.asked.clear();
        f.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        if (command == QLatin1String("drop")) {
            w.FilesDropped({QUrl::fromLocalFile(other)});
        } else {
            // Taken by the open dialog after the question. New leaves it unused.
            f.dialogs.fileAnswers.push_back(other);
            w.Command(command.toStdString())->trigger();
        }
        QCOMPARE(f.dialogs.asked.front().text, kDemoQuestion);
        QCOMPARE(f.dialogs.asked.front().icon, QMessageBox::Question);
        QCOMPARE(f.dialogs.asked.front().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // After Cancel the text is kept. After a replacement, New gives an empty text, while Open
        // and the drop give the "9" from other.qlc.
        const QString expected = !replaced ? QStringLiteral("1+2\n+3")
                                           : (command == QLatin1String("mmiNew") ? QString() : QStringLiteral("9"));
        QCOMPARE(retText(w)->toPlainText(), expected);
        const QString expectedFile = !replaced ? path : (command == QLatin1String("mmiNew") ? QString() : other);
        QCOMPARE(w.DocumentFile(), expectedFile);
        // A fresh window reads n.qlc, so the check sees the file's own content rather than w's
        // editor.
        TMainWindowFixture g;
        g.Open().OpenDocument(path);
        QCOMPARE(retText(*g.window)->toPlainText().toUtf8(), fileAfter);
    }

    // New on a document without changes replaces it silently. The new untitled document has Save
    // enabled.
    void newOnASavedDocumentAsksNothing() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1+2"));
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("n.qlc")));
        w.Command("mmiSaveas")->trigger();
        f.dialogs.asked.clear();
        w.Command("mmiNew")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QString());
        QCOMPARE(w.DocumentFile(), QString());
        QVERIFY(w.Command("mmiSave")->isEnabled());
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: 无"));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // closed is what close() returns, and saved is whether closing.qlc exists afterwards.
    void closeAsksAboutChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveDialogAnswer");  // empty: the save dialog is cancelled
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "closing.qlc" << true << true;
        // Yes leads to the save dialog for the untitled document, and cancelling that dialog keeps
        // the window open.
        QTest::newRow("Yes, then Cancel in the save dialog") << int(QMessageBox::Yes) << "" << false << false;
        QTest::newRow("No") << int(QMessageBox::No) << "closing.qlc" << true << false;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "closing.qlc" << false << false;
    }
    void closeAsksAboutChanges() {
        QFETCH(int, answer);
        QFETCH(QString, saveDialogAnswer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QTest::keyClicks(retText(w), QStringLiteral("1+2 '"));
        retText(w)->insertPlainText(QStringLiteral("中文"));
        f.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        // The cancel row queues an empty path, which the save dialog treats as cancelled.
        f.dialogs.fileAnswers.push_back(saveDialogAnswer.isEmpty() ? QString() : f.PathOf(saveDialogAnswer));
        QCOMPARE(w.close(), closed);
        QCOMPARE(f.dialogs.messages(), QStringList{kCloseQuestion});
        QCOMPARE(f.dialogs.asked.front().icon, QMessageBox::Question);
        QCOMPARE(f.dialogs.asked.front().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(QFileInfo::exists(f.PathOf(QStringLiteral("closing.qlc"))), saved);
        // Whatever the answer, the text stays in the editor.
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2 '中文"));
        QVERIFY(QFileInfo::exists(f.SettingsPath()));  // written at every attempt
    }

    void closeAsksNothingWithoutChanges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::newRow("unmodified") << "1+2" << false;
        // Blank text with Save forced on still closes silently, so a new text made only of blanks
        // counts as nothing to lose.
        QTest::newRow("new and blank") << " \t\n " << true;
    }
    void closeAsksNothingWithoutChanges() {
        QFETCH(QString, text);
        QFETCH(bool, modified);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        EditDocument(w, text);
        // Sets the modified state the row asks for by setting Save's enabled state directly.
        w.Command("mmiSave")->setEnabled(modified);
        QVERIFY(w.close());
        QVERIFY(f.dialogs.asked.empty());
    }

    // Yes followed by a failing save: close() returns false and the text stays.
    void closeStaysOpenWhenTheSaveFails() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QTest::keyClicks(retText(w), QStringLiteral("1+2"));
        f.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("no-such-folder/a.qlc")));
        QVERIFY(!w.close());
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2"));
    }

    // fileAfter is what doc.qlc holds when the demo has replaced the text.
    void demoAsksAboutChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true << QByteArray("edited");
        QTest::newRow("No") << int(QMessageBox::No) << true << QByteArray("original");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << QByteArray("original");
    }
    void demoAsksAboutChanges() {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(QByteArray, fileAfter);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QString path = f.PathOf(QStringLiteral("doc.qlc"));
        EditDocument(w, QStringLiteral("original"));
        f.dialogs.fileAnswers.push_back(path);
        w.Command("mmiSaveas")->trigger();
        EditDocument(w, QStringLiteral("edited"));
        f.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        w.Command("mmiDemo1")->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList{kDemoQuestion});
        // Demo 1 starts with this expression, which shows whether it replaced the text.
        QCOMPARE(retText(w)->toPlainText().startsWith(QStringLiteral("1+2*3-6+2^3+9/3")), replaced);
        // A loaded demo is a new untitled document; after Cancel the old document stays open.
        QCOMPARE(w.DocumentFile(), replaced ? QString() : path);
        QCOMPARE(stbStatusPanel(w)->text(), replaced ? QStringLiteral("文件: 无") : QStringLiteral("文件: ") + path);
        QVERIFY(w.Command("mmiSave")->isEnabled());
        // Save after the demo asks for a file and leaves the user's document alone.
        f.dialogs.asked.clear();
        w.Command("mmiSave")->trigger();
        // For an untitled demo, Save shows a dialog, which is cancelled here because no answer is
        // queued. After Cancel the document still has its file, so Save writes without a dialog.
        QCOMPARE(f.dialogs.asked.size(), size_t(replaced ? 1 : 0));
        TMainWindowFixture g;
        g.Open().OpenDocument(path);
        // After Cancel, the Save above wrote "edited" to doc.qlc. Otherwise the file holds
        // whatever the answer left there.
        QCOMPARE(retText(*g.window)->toPlainText().toUtf8(), replaced ? fileAfter : QByteArray("edited"));
    }

    // A demo as loaded is nothing of the user's: the next demo, New or closing ask nothing; once edited, they ask.
    // Save stays enabled for a loaded demo.
    void anUntouchedDemoAsksNoSaveQuestion_data() {
        // takenBack undoes the edit, so the demo is unchanged again.
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("takenBack");
        QTest::newRow("another demo") << "mmiDemo3" << false << false;
        QTest::newRow("New") << "mmiNew" << false << false;
        QTest::newRow("another demo after an edit") << "mmiDemo3" << true << false;
        // Undoing the edit returns the text to the loaded demo, so nothing is asked.
        QTest::newRow("an edit taken back") << "mmiDemo2" << true << true;
    }
    void anUntouchedDemoAsksNoSaveQuestion() {
        QFETCH(QString, then);
        QFETCH(bool, edited);
        QFETCH(bool, takenBack);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiDemo1")->trigger();
        QVERIFY(w.Command("mmiSave")->isEnabled());
        if (edited) {
            QTextCursor cursor(retText(w)->document());
            cursor.insertText(QStringLiteral("+1"));
            if (takenBack) retText(w)->undo();
        }
        // Used by the row that asks and left unused where nothing asks.
        f.dialogs.buttonAnswers.push_back(QMessageBox::No);
        // then holds only Latin-1 characters, so its bytes form the command name.
        w.Command(then.toLatin1().constData())->trigger();
        QCOMPARE(f.dialogs.messages(), edited && !takenBack ? QStringList{kDemoQuestion} : QStringList());
        // Every row replaces demo 1, either without a question or after No.
        QCOMPARE(retText(w)->toPlainText().startsWith(QStringLiteral("1+2*3")), false);
    }

    // A loaded demo closes without a question, even though Save is enabled.
    void closingAnUntouchedDemoAsksNothing() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        w.Command("mmiDemo2")->trigger();
        QVERIFY(w.close());
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    void demoKeepsTheTextWhenTheSaveDialogIsCancelled() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1+2"));
        f.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        w.Command("mmiDemo3")->trigger();  // no file yet: Yes shows the save dialog, which is cancelled
        QCOMPARE(f.dialogs.messages(), QStringList{kDemoQuestion});
        QCOMPARE(f.dialogs.asked.back().kind, QStringLiteral("save"));
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2"));
        QVERIFY(w.Command("mmiSave")->isEnabled());
    }

    // Demo 3 has twelve lines, the eleventh of them empty, and no trailing line break, which gives
    // eleven '\n'.
    void demoLinesAreExact() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiDemo3")->trigger();
        const QStringList lines = retText(w)->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.first(), QStringLiteral("1390     'CPU "));
        QCOMPARE(lines.at(10), QString());
        QCOMPARE(lines.last(), QStringLiteral("'请点击[计算]或者按[F5]或者按[F9]计算结果."));
        QCOMPARE(retText(w)->toPlainText().count(QLatin1Char('\n')), 11);
    }

    // Lines of odd length are named in one message, however many there are, and loading goes on.
    void oddLinesAreReportedAndLoadingGoesOn_data() {
        // Covers lines with an odd number of characters. The message names the first one and how
        // many there are.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("which");
        QTest::newRow("one") << QByteArray("3132\r\n345\r\n") << QStringLiteral("第2行");
        QTest::newRow("two") << QByteArray("1+2\r\n\r\n345\r\n") << QStringLiteral("从第1行起共2行");
        QTest::newRow("a thousand") << QByteArray("\r\n").append(QByteArray("123\r\n").repeated(1000))
                                    << QStringLiteral("从第2行起共1000行");
    }
    void oddLinesAreReportedAndLoadingGoesOn() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, which);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QString path = f.PathOf(QStringLiteral("plain.qlc"));
        // Written raw, without the document format.
        writeFile(path, bytes);
        w.OpenDocument(path);
        QCOMPARE(f.dialogs.messages(),
                 QStringList{QStringLiteral("密文错误！\r文件“%1”%2无法解密，已作为空行载入。").arg(path, which)});
        // This message has no icon, and the file still becomes the document, unmodified.
        QCOMPARE(f.dialogs.asked.front().icon, QMessageBox::NoIcon);
        QCOMPARE(w.DocumentFile(), path);
        QVERIFY(!w.Command("mmiSave")->isEnabled());
    }

    void unreadableLineStopsLoadingAndKeepsTheDocumentName() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("x"));
        // Forces the modified state so that Open asks first. The queued No lets the open go on.
        w.Command("mmiSave")->setEnabled(true);
        // The first line is a scrambled "1" written by this program; the second is not hexadecimal.
        const QString good = f.PathOf(QStringLiteral("good.qlc"));
        {
            // A separate window writes a genuine document, so the first line of the file is valid.
            TMainWindowFixture writer;
            retText(writer.Open())->setPlainText(QStringLiteral("1"));
            writer.dialogs.fileAnswers.push_back(good);
            writer.window->Command("mmiSaveas")->trigger();
        }
        const QString bad = f.PathOf(QStringLiteral("bad.qlc"));
        // Appends a two-character line that is even in length but not hexadecimal.
        writeFile(bad, readFile(good) + "ZZ\r\n");
        f.dialogs.buttonAnswers.push_back(QMessageBox::No);
        f.dialogs.fileAnswers.push_back(bad);
        w.Command("mmiOpen")->trigger();
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("x"));  // no part of the bad file reaches the editor
        // After the failure, the document stays untitled and modified, as it was before the open.
        QCOMPARE(w.DocumentFile(), QString());
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: 无"));
        QVERIFY(w.Command("mmiSave")->isEnabled());
    }

    // A saved document, then a plain text file opened over it: two odd lines, then a line that is not
    // hexadecimal. The saved document stays open, unmodified, and Ctrl+S cannot write over it.
    void failedOpenLeavesTheOpenDocumentAsItWas() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        const QString saved = f.PathOf(QStringLiteral("saved.qlc"));
        EditDocument(w, QStringLiteral("1390 'CPU\n+1090 '主板"));
        f.dialogs.fileAnswers.push_back(saved);
        w.Command("mmiSaveas")->trigger();
        const QByteArray savedBytes = readFile(saved);
        // The byte count pins the saved form, so the final comparison catches any rewrite.
        QCOMPARE(savedBytes.size(), 44);
        // Reopening the file just saved leaves it unmodified, which is the state the failed open
        // must keep.
        w.OpenDocument(saved);
        QVERIFY(!w.Command("mmiSave")->isEnabled());

        const QString plain = f.PathOf(QStringLiteral("notes.txt"));
        // "1+2" and "345" are odd. "1+23" is even but not hexadecimal, so it stops loading.
        writeFile(plain, "1+2\r\n345\r\n1+23\r\n");
        f.dialogs.asked.clear();
        f.dialogs.fileAnswers.push_back(plain);
        w.Command("mmiOpen")->trigger();
        const QStringList messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 1);  // the failure only: the odd lines of a file not opened are not worth a word
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1390 'CPU\n+1090 '主板"));
        QCOMPARE(w.DocumentFile(), saved);
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: ") + saved);
        QVERIFY(!w.Command("mmiSave")->isEnabled());

        // With Save disabled, Ctrl+S writes nothing and the file keeps its bytes.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(saved), savedBytes);
    }

    // Opening a path that does not exist gives a critical message naming the path, and
    // DocumentFile stays empty.
    void missingFileIsReported() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QString path = f.PathOf(QStringLiteral("gone.qlc"));
        f.dialogs.fileAnswers.push_back(path);
        w.Command("mmiOpen")->trigger();
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Critical);
        QCOMPARE(f.dialogs.asked.back().text, QStringLiteral("无法打开文件“%1”：文件或文件夹不存在。").arg(path));
        QCOMPARE(w.DocumentFile(), QString());
    }

    // Opening a FIFO for reading blocks until a writer appears, so the refusal has to come before
    // any read or the test would hang.
    void fifoIsRefusedWithoutWaiting() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QString path = f.PathOf(QStringLiteral("pipe.qlc"));
        // 0600 gives read and write to the owner only.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        f.dialogs.fileAnswers.push_back(path);
        w.Command("mmiOpen")->trigger();
        QCOMPARE(f.dialogs.asked.back().text, QStringLiteral("“%1”不是普通文件，无法打开。").arg(path));
        QCOMPARE(w.DocumentFile(), QString());
    }

    // An empty opened value means that no document was opened.
    void droppedFiles_data() {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("opened");
        QTest::newRow("not a document") << QStringList{"a.txt"} << "";
        // The extension check ignores letter case.
        QTest::newRow("upper-case extension") << QStringList{"b.QLC"} << "b.QLC";
        QTest::newRow("only the first of two") << QStringList{"c.qlc", "d.qlc"} << "c.qlc";
        // Only the first URL is looked at, so a .qlc that follows a non-document is not opened.
        QTest::newRow("first not a document") << QStringList{"a.txt", "d.qlc"} << "";
    }
    void droppedFiles() {
        QFETCH(QStringList, dropped);
        QFETCH(QString, opened);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QList<QUrl> urls;
        for (const QString& name : dropped) {
            // Empty files load as empty documents, so every .qlc drop can succeed.
            writeFile(f.PathOf(name), "");
            urls << QUrl::fromLocalFile(f.PathOf(name));
        }
        w.FilesDropped(urls);
        QCOMPARE(w.DocumentFile(), opened.isEmpty() ? QString() : f.PathOf(opened));
    }

    // A path split over several arguments is rebuilt before it is opened.
    void commandLineArgumentsAreJoinedIntoOnePath() {
        TMainWindowFixture f;
        QDir(f.folder.path()).mkpath(QStringLiteral("MyDocs"));
        const QString path = f.PathOf(QStringLiteral("MyDocs/a.qlc"));
        {
            TMainWindowFixture writer;
            retText(writer.Open())->setPlainText(QStringLiteral("1390 'CPU\n+1090 '主板"));
            writer.dialogs.fileAnswers.push_back(path);
            writer.window->Command("mmiSaveas")->trigger();
        }
        // ".../My" and "Docs/a.qlc" join to ".../MyDocs/a.qlc": the arguments are concatenated
        // with nothing in between, which matches the folder made above.
        numlet::TfrmMain& w = f.Open({f.PathOf(QStringLiteral("My")), QStringLiteral("Docs/a.qlc")});
        QCOMPARE(w.DocumentFile(), path);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1390 'CPU\n+1090 '主板"));
        QVERIFY(!w.Command("mmiSave")->isEnabled());
        // The result field and the five system-menu actions show that the creation steps after
        // loading ran.
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(mmiProgramInfo(w)->actions().size(), 5);
    }

    // A command-line file without the .qlc extension is ignored without any message.
    void commandLineIgnoresOtherFiles() {
        TMainWindowFixture f;
        writeFile(f.PathOf(QStringLiteral("a.txt")), "");
        numlet::TfrmMain& w = f.Open({f.PathOf(QStringLiteral("a.txt"))});
        QCOMPARE(w.DocumentFile(), QString());
        QVERIFY(f.dialogs.asked.empty());
    }

    // An unreadable document named on the command line gives one critical message, and the later
    // steps of building the window are skipped.
    void unreadableCommandLineDocumentEndsTheCreationSteps() {
        TMainWindowFixture f;
        writeFile(f.PathOf(QStringLiteral("bad.qlc")), "ZZ\r\n");
        numlet::TfrmMain& w = f.Open({f.PathOf(QStringLiteral("bad.qlc"))});
        QCOMPARE(f.dialogs.asked.size(), size_t(1));
        QCOMPARE(f.dialogs.asked.front().icon, QMessageBox::Critical);
        QCOMPARE(w.DocumentFile(), QString());
        QVERIFY(mmiProgramInfo(w)->actions().isEmpty());  // the system-menu step came later
        // The user's first edit still counts.
        EditDocument(w, QStringLiteral("1"));
        // Even so, Save becomes enabled after the edit.
        QVERIFY(w.Command("mmiSave")->isEnabled());
    }
};

// QTEST_MAIN builds a main that creates the application and runs every private slot of the class,
// with each _data slot feeding the rows of its test.
QTEST_MAIN(TFilesWindowTest)
#include "files_window_test.moc"
