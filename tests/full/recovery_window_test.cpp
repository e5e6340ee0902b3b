// Unsaved text kept in the recovery file: written within the delay, removed by a save or a deliberate close, and
// offered for restoring only when the instance that wrote it no longer runs.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"
#include "full/DocumentKey.h"
#include "full/core/DocumentFile.h"
#include "full/core/RecoveryFile.h"

#include <QAction>
#include <QLabel>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
// Delay in milliseconds handed to each window with its recovery folder. The timing checks below
// come from it: a file no sooner than 180 ms after an edit, and keystrokes every 50 ms.
constexpr int kShortDelayMs = 200;

// Decodes the whole recovery file with the document key, so tests compare the kept lines and
// document path rather than the file's bytes.
TRecoveredDocument ReadRecovery(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    // Binary mode with istreambuf_iterator copies every byte unchanged, including line breaks and
    // the UTF-8 of the Chinese text.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeRecovery(bytes, kDocumentKey);
}

// A window whose recovery files lie in `folder`, kept soon after an edit.
numlet::TfrmMain& OpenKeeping(TMainWindowFixture& f, const QString& folder, const QStringList& arguments = {}) {
    // Set ahead of Open, so the window it returns uses this folder and delay.
    f.recovery = {folder, kShortDelayMs};
    return f.Open(arguments);
}

// QTRY_VERIFY_WITH_TIMEOUT runs the event loop while it polls, which lets the delay's timer fire.
// It fails after 5000 ms.
void WaitUntilKept(const numlet::TfrmMain& w) { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(w.RecoveryFile()), 5000); }

}  // namespace

class TRecoveryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theTextIsKeptAfterTheDelayAndGoesWithTheSave() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = OpenKeeping(f, f.PathOf(QStringLiteral("recovery")));
        QVERIFY(!w.RecoveryFile().isEmpty());
        // The recovery file lies in its own folder, not beside the document's paths.
        QVERIFY(!w.RecoveryFile().startsWith(f.PathOf(QStringLiteral("doc"))));
        EditDocument(w, QStringLiteral("1390 'CPU\n+1090 '主板"));
        QElapsedTimer since;
        since.start();
        // Checked right after the edit, before the event loop has run, so a file here would mean
        // writing at each keystroke.
        QVERIFY(!QFileInfo::exists(w.RecoveryFile()));  // not at every keystroke
        WaitUntilKept(w);
        // Allows 20 ms of timer slack: with a 200 ms delay, the file may appear no sooner than 180
        // ms.
        QVERIFY(since.elapsed() >= kShortDelayMs - 20);
        const TRecoveredDocument kept = ReadRecovery(w.RecoveryFile());
        QVERIFY(kept.Lines == (Lines{"1390 'CPU", "+1090 '主板"}));
        // A document never saved keeps an empty document path.
        QVERIFY(kept.DocumentFile.empty());

        // The fixture's dialogs answer the save's file question with this path.
        f.dialogs.fileAnswers.push_back(f.PathOf(QStringLiteral("doc.qlc")));
        w.Command("mmiSave")->trigger();
        QVERIFY(!QFileInfo::exists(w.RecoveryFile()));
        // Two delays let any timer still pending fire; the file must stay gone.
        QTest::qWait(2 * kShortDelayMs);  // nothing pending comes back
        QVERIFY(!QFileInfo::exists(w.RecoveryFile()));
    }

    // Steady typing is kept too: the delay counts from the first change not yet kept.
    void steadyTypingIsKeptWithinTheDelay() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = OpenKeeping(f, f.PathOf(QStringLiteral("recovery")));
        QElapsedTimer since;
        since.start();
        int typed = 0;
        // Types "1" every 50 ms (200 / 4) until the file appears, or for at most 5 s.
        while (!QFileInfo::exists(w.RecoveryFile()) && since.elapsed() < 5000) {
            retText(w)->insertPlainText(QStringLiteral("1"));
            ++typed;
            QTest::qWait(kShortDelayMs / 4);
        }
        QVERIFY(QFileInfo::exists(w.RecoveryFile()));
        // Twelve keystrokes take about 600 ms, three delays. A timer restarted at each keystroke
        // would keep nothing while typing, and the loop would run about 100 times.
        QVERIFY2(typed < 12, "kept only once the typing stopped");
    }

    void closingDropsTheFileUnlessCancelled_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no: the user drops the changes") << int(QMessageBox::No) << false;
        QTest::newRow("cancel: the window stays") << int(QMessageBox::Cancel) << true;
    }
    void closingDropsTheFileUnlessCancelled() {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        TMainWindowFixture f;
        numlet::TfrmMain& w = OpenKeeping(f, f.PathOf(QStringLiteral("recovery")));
        w.show();
        EditDocument(w, QStringLiteral("+5"));
        WaitUntilKept(w);
        // Queued as the reply to the question close() asks about the unsaved changes.
        f.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        w.close();
        // No drops the changes and the file with them; Cancel keeps the window open and its file
        // kept.
        QCOMPARE(QFileInfo::exists(w.RecoveryFile()), kept);
    }

    void anEndedInstancesTextIsOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("restore") << int(QMessageBox::Yes);
        QTest::newRow("discard") << int(QMessageBox::No);
    }
    void anEndedInstancesTextIsOffered() {
        QFETCH(int, answer);
        // One temporary folder shared by all four fixtures, so each window sees the recovery files
        // the others left.
        QTemporaryDir shared;
        const QString folder = shared.filePath(QStringLiteral("recovery"));
        TMainWindowFixture first;
        const QString document = first.PathOf(QStringLiteral("ext.qlc"));
        // A saved document, so the kept text records its path.
        WriteDocumentFile(QFile::encodeName(document).toStdString(), {"100"});
        numlet::TfrmMain& crashed = OpenKeeping(first, folder, {document});
        retText(crashed)->moveCursor(QTextCursor::End);
        retText(crashed)->insertPlainText(QStringLiteral("\n+5"));
        WaitUntilKept(crashed);
        const QString left = crashed.RecoveryFile();

        // While its instance runs, its file is not offered.
        TMainWindowFixture second;
        numlet::TfrmMain& running = OpenKeeping(second, folder);
        // The first window still exists, so its file must not be offered.
        running.RestoreUnsavedWork();
        QVERIFY(second.dialogs.asked.empty());

        // Destroys the window without close(), so no question is asked and the recovery file stays
        // behind.
        first.window.reset();  // ends without closing, as a killed instance does
        QVERIFY(QFileInfo::exists(left));
        TMainWindowFixture third;
        numlet::TfrmMain& next = OpenKeeping(third, folder);
        third.dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        next.RestoreUnsavedWork();
        QCOMPARE(third.dialogs.messages().size(), 1);
        QCOMPARE(third.dialogs.asked.front().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(third.dialogs.asked.front().text.contains(document));
        // The old file is removed whichever answer is given.
        QVERIFY(!QFileInfo::exists(left));
        if (answer == QMessageBox::Yes) {
            QCOMPARE(retText(next)->toPlainText(), QStringLiteral("100\n+5"));
            // Restored text is unsaved, so Save is enabled.
            QVERIFY(next.Command("mmiSave")->isEnabled());
            QCOMPARE(next.DocumentFile(), document);
            QCOMPARE(stbStatusPanel(next)->text(), QStringLiteral("文件: ") + document);
            QVERIFY(QFileInfo::exists(next.RecoveryFile()));  // still kept, now as this instance's
        } else {
            QCOMPARE(retText(next)->toPlainText(), QString());
            QVERIFY(!QFileInfo::exists(next.RecoveryFile()));
        }
        // Offered once: a fourth instance finds nothing.
        TMainWindowFixture fourth;
        // The old file is gone, so nothing is offered.
        OpenKeeping(fourth, folder).RestoreUnsavedWork();
        QVERIFY(fourth.dialogs.asked.empty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp; QTEST_MAIN runs
// each slot, with each _data row.
QTEST_MAIN(TRecoveryWindowTest)
#include "recovery_window_test.moc"
