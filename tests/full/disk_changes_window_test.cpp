// Another program's changes to the open document's file, on real files: the question before Save writes over
// them, and the offer to reload an unmodified document when the window is activated.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"
#include "full/core/DocumentFile.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Files are named through QFile::encodeName, so a path reaches the document file code in the local
// 8-bit encoding it uses.
Lines ReadLines(const QString& path) { return ReadDocumentFile(QFile::encodeName(path).toStdString()); }

void WriteLines(const QString& path, const Lines& lines) {
    WriteDocumentFile(QFile::encodeName(path).toStdString(), lines);
}

// Another program rewriting the file in place, keeping its size (and its inode): only the modification time's
// nanoseconds can tell.
void RewriteInPlace(const QString& path, const Lines& lines) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const std::string bytes = EncodeDocument(lines);
    // The sizes must match, otherwise the old tail would remain; {"100"} and kTheirs encode to the
    // same size.
    QCOMPARE(file.size(), static_cast<qint64>(bytes.size()));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TypeAtEnd(const numlet::TfrmMain& w, const QString& text) {
    // Inserting through a cursor edits the document as typing would, so the window counts it as
    // modified.
    QTextCursor cursor(retText(w)->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// What the window does when it becomes the active one again.
// The window on screen and active, as a user has it when another program changes the file.
bool ShowActive(numlet::TfrmMain& w) {
    w.show();
    w.activateWindow();
    // Waits until the window is really active; the callers check the result because a later
    // activation means nothing otherwise.
    return QTest::qWaitForWindowActive(&w);
}

void Reactivate(numlet::TfrmMain& w) {
    // The event is sent synchronously, then events posted in reply are handled, so any reload
    // question has been shown by the time this returns.
    QEvent event(QEvent::ActivationChange);
    QApplication::sendEvent(&w, &event);
    QCoreApplication::processEvents();
}

// kOurs is what "100" becomes after typing "\n+5" in the tests below.
const Lines kOurs = {"100", "+5"};
const Lines kTheirs = {"200"};

}  // namespace

class TDiskChangesWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Four answers to the overwrite question; two rows rewrite the file in place, where only the
    // modification time's nanoseconds differ.
    void saveAsksBeforeWritingOverAChangedFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("rewriteInPlace");
        QTest::newRow("yes overwrites") << int(QMessageBox::Yes) << false;
        QTest::newRow("yes overwrites, rewritten in place") << int(QMessageBox::Yes) << true;
        QTest::newRow("no saves as another file") << int(QMessageBox::No) << false;
        QTest::newRow("cancel saves nothing") << int(QMessageBox::Cancel) << true;
    }
    void saveAsksBeforeWritingOverAChangedFile() {
        QFETCH(int, answer);
        QFETCH(bool, rewriteInPlace);
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("ext.qlc"));
        WriteLines(path, {"100"});
        // The file is opened before another program changes it, so the window holds the old state
        // of the file.
        numlet::TfrmMain& w = f.Open({path});
        if (rewriteInPlace)
            RewriteInPlace(path, kTheirs);
        else
            WriteLines(path, kTheirs);
        TypeAtEnd(w, QStringLiteral("\n+5"));
        // Answers are queued before the command runs, because the fixture answers each dialog from
        // these queues in order.
        f.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        const QString other = f.PathOf(QStringLiteral("mine.qlc"));
        // Used only when the answer is No, by the save dialog that follows.
        f.dialogs.fileAnswers.push_back(other);
        w.Command("mmiSave")->trigger();

        // No leads to a second dialog, the save dialog; Yes and Cancel end after the question.
        QCOMPARE(f.dialogs.asked.size(), std::size_t(answer == QMessageBox::No ? 2 : 1));
        const auto& question = f.dialogs.asked.front();
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(question.title, QStringLiteral("Numlet"));
        QVERIFY(question.text.contains(path));
        // The question must name all three choices, so the user knows what Yes, No and Cancel each
        // do.
        for (const char* says : {"是：覆盖", "否：另存为", "取消："})
            QVERIFY(question.text.contains(QString::fromUtf8(says)));
        switch (answer) {
            case QMessageBox::Yes:
                QVERIFY(ReadLines(path) == kOurs);
                QVERIFY(!w.Command("mmiSave")->isEnabled());
                break;
            case QMessageBox::No:
                QCOMPARE(f.dialogs.asked.back().kind, QStringLiteral("save"));
                QVERIFY(ReadLines(path) == kTheirs);
                QVERIFY(ReadLines(other) == kOurs);
                // After saving elsewhere the window follows the new file, and the changed file is
                // left as the other program wrote it.
                QCOMPARE(w.DocumentFile(), other);
                break;
            // Cancel writes nothing and keeps the document modified, so Save stays enabled.
            default: QVERIFY(ReadLines(path) == kTheirs); QVERIFY(w.Command("mmiSave")->isEnabled());
        }
    }

    // Our own saves are not another program's changes: a second save asks nothing; nor does an untouched file.
    void ownSavesAskNothing() {
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("ext.qlc"));
        WriteLines(path, {"100"});
        numlet::TfrmMain& w = f.Open({path});
        TypeAtEnd(w, QStringLiteral("\n+5"));
        w.Command("mmiSave")->trigger();
        TypeAtEnd(w, QStringLiteral("\n+6"));
        w.Command("mmiSave")->trigger();
        // No question at all: the window takes its own earlier save as the file's known state.
        QVERIFY(f.dialogs.asked.empty());
        QVERIFY(ReadLines(path) == (Lines{"100", "+5", "+6"}));
    }

    void saveAfterTheFileWasDeletedShowsTheSaveDialog() {
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("ext.qlc"));
        WriteLines(path, {"100"});
        numlet::TfrmMain& w = f.Open({path});
        // The file is gone before Save, so no overwrite question is asked; the save dialog is
        // shown instead, and its answer is the same path.
        QFile::remove(path);
        TypeAtEnd(w, QStringLiteral("\n+5"));
        f.dialogs.fileAnswers.push_back(path);
        w.Command("mmiSave")->trigger();
        QCOMPARE(f.dialogs.asked.size(), std::size_t(1));
        QCOMPARE(f.dialogs.asked.front().kind, QStringLiteral("save"));
        QVERIFY(ReadLines(path) == kOurs);
    }

    void activationOffersToReloadAChangedFile() {
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("ext.qlc"));
        WriteLines(path, {"100"});
        numlet::TfrmMain& w = f.Open({path});
        // Activation only matters for a window that is shown and active, as a user has it.
        QVERIFY(ShowActive(w));
        Reactivate(w);
        QVERIFY(f.dialogs.asked.empty());  // unchanged: nothing to offer

        WriteLines(path, kTheirs);
        // The queued No is used by the reload question the next activation brings.
        f.dialogs.buttonAnswers.push_back(QMessageBox::No);
        Reactivate(w);
        // One message so far: the reload question, and the document still holds its own text.
        QCOMPARE(f.dialogs.messages().size(), 1);
        QCOMPARE(f.dialogs.asked.front().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(f.dialogs.asked.front().text.contains(path));
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("100"));
        // The same change is not offered again once refused.
        Reactivate(w);  // "No" holds for this change
        QCOMPARE(f.dialogs.messages().size(), 1);

        // New content gives a new change, which is asked about again; Yes replaces the document's
        // text with the file's.
        WriteLines(path, {"300", "+1"});  // a newer change is offered again
        f.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        Reactivate(w);
        QCOMPARE(f.dialogs.messages().size(), 2);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("300\n+1"));
        // After a reload the document equals the file, so it is unmodified and Save is disabled.
        QVERIFY(!w.Command("mmiSave")->isEnabled());
        // Once reloaded, the change is no longer new, so nothing more is asked.
        Reactivate(w);
        QCOMPARE(f.dialogs.messages().size(), 2);
    }

    // Changes of one's own are not thrown away by a reload, and a deleted file has nothing to reload.
    void noReloadOfferedForAModifiedDocumentOrADeletedFile() {
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("ext.qlc"));
        WriteLines(path, {"100"});
        numlet::TfrmMain& w = f.Open({path});
        QVERIFY(ShowActive(w));
        TypeAtEnd(w, QStringLiteral("\n+5"));
        // The file changes after the document was modified, yet activation must ask nothing,
        // because a reload would lose the typed text.
        WriteLines(path, kTheirs);
        Reactivate(w);
        QVERIFY(f.dialogs.asked.empty());

        // A second fixture with its own window, so nothing from the first case carries over.
        TMainWindowFixture g;
        const QString gone = g.PathOf(QStringLiteral("gone.qlc"));
        WriteLines(gone, {"100"});
        numlet::TfrmMain& v = g.Open({gone});
        QVERIFY(ShowActive(v));
        QFile::remove(gone);
        Reactivate(v);
        QVERIFY(g.dialogs.asked.empty());
    }
};

// Runs each private slot as a test, feeding the rows of a slot ending in _data to its namesake;
// the moc include is needed because the Q_OBJECT class is in this file.
QTEST_MAIN(TDiskChangesWindowTest)
#include "disk_changes_window_test.moc"
