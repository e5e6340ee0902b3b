// The Calculate command and the editor notifications of the Numlet window.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/Clipboard.h"
#include "common/gui/QtText.h"
#include "full/DocumentEdit.h"
#include "full/DocumentScope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

class TCalculationWindowTest : public QObject {
    Q_OBJECT

    // A document long enough to be calculated off the window's thread, and its sum. Groups keep the nesting of
    // the sum low; every line has its comment.
    static QString LongDocument(double& sum) {
        QStringList lines;
        sum = 0;
        for (int group = 0; group < 40; ++group) {
            QStringList terms;
            for (int k = 0; k < 100; ++k) {
                terms << QString::number(group * 100 + k) + QStringLiteral(".5");
                sum += group * 100 + k + 0.5;
            }
            lines << QStringLiteral("+(") + terms.join(QStringLiteral(" '项目\n+")) + QStringLiteral(") '小计");
        }
        return lines.join(QLatin1Char('\n'));
    }

    // Selects the editor's lines first..last (zero-based) and reports it as a mouse release would.
    static void selectLines(numlet::TfrmMain& w, int first, int last) {
        QTextCursor cursor(retText(w)->document()->findBlockByNumber(first));
        const QTextBlock end = retText(w)->document()->findBlockByNumber(last);
        cursor.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
        retText(w)->setTextCursor(cursor);
        emit retText(w)->mouseReleased();
    }

    // The reference reading: the editor's blocks, or the selected text cut at the block breaks inside it, each
    // character as it stands (a no-break space and a U+2028, which toPlainText would rewrite, included).
    static std::vector<std::string> LinesOfTheBlocks(const QPlainTextEdit& editor) {
        std::vector<std::string> lines;
        const QTextCursor cursor = editor.textCursor();
        if (cursor.hasSelection()) {
            for (const QString& line : cursor.selectedText().split(QChar::ParagraphSeparator))
                lines.push_back(line.toStdString());
            return lines;
        }
        if (editor.document()->isEmpty()) return lines;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
            lines.push_back(block.text().toStdString());
        return lines;
    }

    static QString BlocksJoined(const QPlainTextEdit& editor) {
        QStringList blocks;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return blocks.join(QLatin1Char('\n'));
    }

    // Random text from pieces that stress the reading: breaks of every kind, characters that toPlainText rewrites
    // (no-break space, line separator), Chinese text and a character outside the basic plane.
    static QString RandomText(QRandomGenerator& random, int pieces) {
        static const QString kPieces[] = {
            QStringLiteral("1"),          QStringLiteral("+2.5"),   QStringLiteral(" '注释"), QStringLiteral("\n"),
            QStringLiteral("\n"),         QStringLiteral("\r\n"),   QStringLiteral("\r"),     QStringLiteral("\t"),
            QStringLiteral("\u00A0"),     QStringLiteral("\u2028"), QStringLiteral("\u3000"), QStringLiteral("中文"),
            QStringLiteral("\U0001F600"), QStringLiteral("\u2029"), QStringLiteral("*(3)"),   QStringLiteral("'"),
        };
        QString text;
        for (int i = 0; i < pieces; ++i) text += kPieces[random.bounded(int(std::size(kPieces)))];
        return text;
    }

private slots:
    // The scope's lines are read from the editor's copy of its text: for generated documents, edits and selections
    // (both directions, empty ones, ends inside a line) they are exactly the blocks, or the selected parts of them.
    void scopeLinesAreTheBlocks() {
        QRandomGenerator random(20261214);
        TDocumentEdit editor;
        for (int document = 0; document < 300; ++document) {
            editor.setPlainText(RandomText(random, random.bounded(40)));
            for (int step = 0; step < 6; ++step) {
                if (step % 3 == 2) {  // an edit between readings: the text read must follow it
                    QTextCursor edit(editor.document());
                    const int end = editor.document()->characterCount() - 1;
                    edit.setPosition(random.bounded(end + 1));
                    switch (random.bounded(5)) {
                        case 0: edit.insertText(RandomText(random, 3)); break;
                        case 1:  // a range replaced, or removed
                            edit.setPosition(random.bounded(end + 1), QTextCursor::KeepAnchor);
                            edit.insertText(random.bounded(2) ? RandomText(random, 2) : QString());
                            break;
                        case 2: editor.undo(); break;
                        case 3: editor.appendPlainText(RandomText(random, 2)); break;
                        default: edit.deletePreviousChar(); break;
                    }
                }
                const int last = editor.document()->characterCount() - 1;
                QTextCursor cursor(editor.document());
                cursor.setPosition(random.bounded(last + 1));
                cursor.setPosition(random.bounded(last + 1), QTextCursor::KeepAnchor);
                editor.setTextCursor(cursor);
                const std::vector<std::string> expected = LinesOfTheBlocks(editor);
                QCOMPARE(ScopeLinesOf(ScopeSnapshotOf(editor, cursor.hasSelection())), expected);
                QCOMPARE(editor.PlainText(), BlocksJoined(editor));
                cursor.clearSelection();
                editor.setTextCursor(cursor);
                QCOMPARE(ScopeLinesOf(ScopeSnapshotOf(editor, false)), LinesOfTheBlocks(editor));
            }
        }
    }

    void demosCompute_data() {
        QTest::addColumn<int>("demo");
        QTest::addColumn<double>("expected");
        // The complex demo's value, worked out here term by term with the C library.
        const double pi = 3.14159265358979324, e = 2.71828182845904523;
        const double complex = 45 + 0.2 + std::sin(1.0) + std::cos(1.0) + std::tan(1.0) + 1 / std::tan(1.0) +
                               1 / std::cos(1.0) + 1 / std::sin(1.0) + pi / 2 + 0 + pi / 4 + pi / 4 + 0 + pi / 2 + 0 +
                               0 + 0 + std::log2(3.0) + std::exp(1.0) + 9 + 3 + 5 + 8 + std::cbrt(2.0) + 2 + 3 + 2 + 1 +
                               3 + 2 + pi + e;
        QTest::newRow("简单计算") << 1 << 12.0;
        QTest::newRow("复杂运算") << 2 << complex;
        QTest::newRow("计算机配件") << 3 << 6318.0;
    }
    void demosCompute() {
        QFETCH(int, demo);
        QFETCH(double, expected);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QAction* item[] = {nullptr, w.Command("mmiDemo1"), w.Command("mmiDemo2"), w.Command("mmiDemo3")};
        item[demo]->trigger();
        setXsws(w)->setValue(8);
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList());  // an empty new window asks nothing
        QCOMPARE(edtResult(w)->text(), QString::number(expected, 'f', 8));
        QVERIFY(w.Command("mmiSave")->isEnabled());
    }

    void selectedLinesOfTheComputerPartsDemo() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiDemo3")->trigger();
        selectLines(w, 1, 2);  // "+1090    '主板" and "+1180    '显卡"
        QCOMPARE(w.CalcScope(), 1);
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[选择]"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("2270.000"));
        // The command leaves the selection alone.
        QCOMPARE(retText(w)->textCursor().selectedText(), QStringLiteral("+1090    '主板\u2029+1180    '显卡"));
    }

    void everyTriggerGivesTheSameResult_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("F5") << "F5";
        QTest::newRow("F9") << "F9";
        QTest::newRow("tool button") << "tool button";
        QTest::newRow("first menu item") << "menu F5";
        QTest::newRow("second menu item") << "menu F9";
    }
    void everyTriggerGivesTheSameResult() {
        QFETCH(QString, trigger);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        w.Command("mmiDemo3")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        if (trigger == "F5")
            QTest::keyClick(retText(w), Qt::Key_F5);
        else if (trigger == "F9")
            QTest::keyClick(retText(w), Qt::Key_F9);
        else if (trigger == "tool button")
            QTest::mouseClick(w.ToolButton("mmiCalculate"), Qt::LeftButton);
        else if (trigger == "menu F5")
            w.Command("mmiCalculate")->trigger();
        else
            w.Command("mmiCalculateB")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("6318.000"));
        QCOMPARE(ReadClipboard(), QStringLiteral("6318.000"));
    }

    void resultFollowsTheDecimalsBox_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::newRow("0") << 0 << "12";
        QTest::newRow("2") << 2 << "12.00";
        QTest::newRow("8") << 8 << "12.00000000";
    }
    void resultFollowsTheDecimalsBox() {
        QFETCH(int, decimals);
        QFETCH(QString, result);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiDemo1")->trigger();
        setXsws(w)->setValue(decimals);
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), result);
    }

    void invalidDocumentShowsTheMessageAndLeavesTheClipboard() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        CopyToClipboard(QStringLiteral("kept"));
        retText(w)->setPlainText(QStringLiteral("1+\n+2X"));
        edtResult(w)->setText(QStringLiteral("5"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("表达式无效,无法计算结果!")});
        QCOMPARE(f.dialogs.asked.back().icon, QMessageBox::Warning);
        QCOMPARE(f.dialogs.asked.back().title, QStringLiteral("Numlet"));
        QCOMPARE(ReadClipboard(), QStringLiteral("kept"));
    }

    // A valid text without a proper value: the result box shows its 0, the live field tells why
    // (after F5 at once, and a moment after the change), no message box, and the clipboard keeps what it had.
    void faultIsNamedAndNotCopied_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("division by zero") << "1/0"
                                          << "除数为零";
        QTest::newRow("remainder by zero") << "5 MOD 0"
                                           << "除数为零";
        QTest::newRow("square root of -1") << "SQRT(-1)"
                                           << "定义域错误";
        QTest::newRow("logarithm of 0") << "LN(0)"
                                        << "定义域错误";
        QTest::newRow("beyond a double") << "1E308*10"
                                         << "溢出";
        QTest::newRow("number beyond a double") << "1E4000"
                                                << "溢出";
        QTest::newRow("on a later line") << "100 '价格\n+1/0 '坏行"
                                         << "除数为零";
    }
    void faultIsNamedAndNotCopied() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, text);
        CopyToClipboard(QStringLiteral("kept"));
        QVERIFY(chkAutoCopy(w)->isChecked());
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0.000"));
        QCOMPARE(f.dialogs.messages(), QStringList());
        QCOMPARE(ReadClipboard(), QStringLiteral("kept"));
        const QString shown = QStringLiteral("实时结果: 计算出错: ") + reason;
        QCOMPARE(stbLiveResult(w)->text(), shown);
        LiveResult(w)->Update();
        QCOMPARE(stbLiveResult(w)->text(), shown);
        QCOMPARE(retText(w)->Errors().Block(), -1);  // the text is valid: no line is marked

        // The same in a selection, and a proper value afterwards is copied again.
        EditDocument(w, QStringLiteral("2\n") + text);
        selectLines(w, 1, text.count(QLatin1Char('\n')) + 1);
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0.000"));
        QCOMPARE(stbLiveResult(w)->text(), shown);
        QCOMPARE(ReadClipboard(), QStringLiteral("kept"));
        selectLines(w, 0, 0);
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("2.000"));
        QCOMPARE(ReadClipboard(), QStringLiteral("2.000"));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    void emptyDocumentIsZero() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0.000"));
        QVERIFY(f.dialogs.asked.empty());
    }

    void autoCopyOffLeavesTheClipboard() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        CopyToClipboard(QStringLiteral("kept"));
        chkAutoCopy(w)->setChecked(false);
        w.Command("mmiDemo1")->trigger();
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("12.000"));
        QCOMPARE(ReadClipboard(), QStringLiteral("kept"));
    }

    void clickingTheAutoCopyCaptionToggles() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QTest::mouseClick(pnlAutoCopyLabel(w), Qt::LeftButton);
        QVERIFY(!chkAutoCopy(w)->isChecked());
        QTest::mouseClick(pnlAutoCopyLabel(w), Qt::LeftButton);
        QVERIFY(chkAutoCopy(w)->isChecked());
    }

    void startsUnmodifiedAndTheFirstEditCounts() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QVERIFY(!w.Command("mmiSave")->isEnabled());
        QVERIFY(!w.ToolButton("mmiSave")->isEnabled());
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QTest::keyClicks(retText(w), QStringLiteral("1+2"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
        QVERIFY(w.Command("mmiSave")->isEnabled());
        QVERIFY(w.ToolButton("mmiSave")->isEnabled());

        // Typing resets the shown result and updates both labels.
        QTest::keyClick(retText(w), Qt::Key_Return);
        QTest::keyClicks(retText(w), QStringLiteral("+4"));
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(pnlRowColumnLabel(w)->text(), QStringLiteral("行:2  列:3"));
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
    }

    void caretLabelUsesTheEndOfTheSelection() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(QStringLiteral("abc\n12345678901\nxyz"));
        // Selected backwards: the caret is at the start, the label shows the end.
        QTextCursor cursor(retText(w)->document());
        cursor.setPosition(4 + 11);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        retText(w)->setTextCursor(cursor);
        emit retText(w)->keyReleased();
        QCOMPARE(pnlRowColumnLabel(w)->text(), QStringLiteral("行:2  列:12"));
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[选择]"));
    }

    void selectionMadeWithoutEditorEventsKeepsTheScope() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiDemo3")->trigger();
        retText(w)->selectAll();  // no key, mouse or text event
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("6318.000"));
    }

    void selectionStartingInsideACommentIsInvalid() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(QStringLiteral("1390 'CPU\n+1090 '主板"));
        QTextCursor cursor(retText(w)->document());
        cursor.setPosition(7);  // inside "CPU"
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        retText(w)->setTextCursor(cursor);
        emit retText(w)->mouseReleased();
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("表达式无效,无法计算结果!")});
    }

    // A long document is calculated off the window's thread: events go on meanwhile (here a second
    // Calculate, which is ignored), and the result is the same as on the window's thread.
    // Switching the colours or changing the editor's palette colours the text again, which is no edit: the
    // result box keeps its value.
    void colouringAgainIsNoEdit() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        EditDocument(w, QStringLiteral("1+2"));
        QCoreApplication::processEvents();
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
        w.Command("mmiSyntaxColours")->trigger();
        w.Command("mmiSyntaxColours")->trigger();
        QPalette palette = retText(w)->palette();
        palette.setColor(QPalette::Text, Qt::darkGreen);
        retText(w)->setPalette(palette);
        QCoreApplication::processEvents();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
    }

    void longDocumentCalculatesWithoutFreezing() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        double expected = 0;
        retText(w)->setPlainText(LongDocument(expected));
        setXsws(w)->setValue(2);
        QVERIFY(retText(w)->toPlainText().size() > 20000);
        bool timerRan = false;
        QTimer::singleShot(0, &w, [&] {
            timerRan = true;
            w.Command("mmiCalculate")->trigger();  // disabled while the first runs: no second start
        });
        w.Command("mmiCalculate")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(edtResult(w)->text(), QString::number(expected, 'f', 2), 20000);
        QVERIFY(timerRan);
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // The text replaced while Calculate works on the old one: the result box stays at "0" for the new text and
    // the clipboard never receives the old value.
    void aDocumentEditedDuringItsCalculationShowsNoStaleResult() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        double expected = 0;
        retText(w)->setPlainText(LongDocument(expected));
        chkAutoCopy(w)->setChecked(true);
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTimer::singleShot(0, &w, [&w] { retText(w)->setPlainText(QStringLiteral("1+1")); });
        w.Command("mmiCalculate")->trigger();
        // Until the worker has ended and its end was handled: a result of the old text would have shown by then.
        const auto* calculation = w.findChild<TBackgroundWork*>(QStringLiteral("calculation"));
        QTRY_VERIFY_WITH_TIMEOUT(!calculation->IsBusy() && calculation->LiveWorkers() == 0, 20000);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+1"));
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        QCOMPARE(f.dialogs.messages(), QStringList());
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("2.000"));
    }

    // Closing the window while a long calculation runs: nothing is shown, nothing is left running.
    void closingTheWindowDuringALongCalculation() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        double expected = 0;
        retText(w)->setPlainText(LongDocument(expected));
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        w.Command("mmiCalculate")->trigger();
        w.close();
        QVERIFY(!w.isVisible());
        // Until the worker has ended and its end was handled, which would have shown a result.
        const auto* calculation = w.findChild<TBackgroundWork*>(QStringLiteral("calculation"));
        QTRY_VERIFY_WITH_TIMEOUT(calculation->LiveWorkers() == 0, 20000);
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        f.window.reset();
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // The live field follows the scope a moment after each change and shows what Calculate would, but
    // leaves the result box, the clipboard and the document's state alone.
    void liveResultFollowsTheScope_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectLast");  // -1: no selection, else lines 0..selectLast selected
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole document") << "1390 'CPU\n+1090 '主板" << -1 << "实时结果: 2480.000";
        QTest::newRow("selection") << "1390 'CPU\n+1090 '主板\n*2" << 1 << "实时结果: 2480.000";
        QTest::newRow("invalid") << "1390 'CPU\n+" << -1 << "实时结果: 表达式无效 — 第2行: 运算符后缺少数字";
        // Worked out on a worker thread: groups keep the sum's nesting low.
        const QString group = QStringLiteral("+(1") + QStringLiteral("+1").repeated(99) + QStringLiteral(")\n");
        QTest::newRow("long document") << group.repeated(120) << -1 << "实时结果: 12000.000";
        QTest::newRow("long invalid document")
            << group.repeated(100) + QStringLiteral("+*2\n") + QStringLiteral("+1\n").repeated(20) << -1
            << "实时结果: 表达式无效 — 第101行: 运算符后缺少数字";
    }
    void liveResultFollowsTheScope() {
        QFETCH(QString, text);
        QFETCH(int, selectLast);
        QFETCH(QString, shown);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(text);
        if (selectLast >= 0) selectLines(w, 0, selectLast);
        const bool saveEnabled = w.Command("mmiSave")->isEnabled();
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTRY_COMPARE(stbLiveResult(w)->text(), shown);
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(w.Command("mmiSave")->isEnabled(), saveEnabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    void liveResultFollowsTheDecimals() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(QStringLiteral("1/3"));
        QTRY_COMPARE(stbLiveResult(w)->text(), QStringLiteral("实时结果: 0.333"));
        setXsws(w)->setValue(5);
        QTRY_COMPARE(stbLiveResult(w)->text(), QStringLiteral("实时结果: 0.33333"));
    }

    // An invalid document: the message box keeps its words and carries the line and reason in its details,
    // the gutter marks the line (numbered in the document, also for a selection) and a valid text clears it.
    void invalidDocumentShowsWhereItFails_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");  // -1: the whole document
        QTest::addColumn<QString>("details");
        QTest::addColumn<int>("block");
        QTest::newRow("stray operator") << "1390 'CPU\n+*1090\n+3" << -1 << "第2行: 运算符后缺少数字" << 1;
        QTest::newRow("unknown name") << "1\n+2\n+SINN(1)" << -1 << "第3行: 无法识别的名称 'SINN'" << 2;
        QTest::newRow("inside a selection") << "1\n+2\n+3\n+)4\n+5" << 2 << "第4行: 括号不成对" << 3;
        // A U+2028 is drawn as a break but is a character of its line (here of a comment): the lines, their
        // numbers and the mark are the blocks'. A no-break space reaches the engine as it stands.
        QTest::newRow("line separator") << "1\n+2 'a\u2028b\n+3\n+SINN(1)\n+5" << -1 << "第4行: 无法识别的名称 'SINN'"
                                        << 3;
        QTest::newRow("no-break space") << "1\n+2\u00A0\n+3" << -1 << "第2行: 表达式无效" << 1;
    }
    void invalidDocumentShowsWhereItFails() {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(QString, details);
        QFETCH(int, block);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(text);
        if (selectFrom >= 0) {
            QTextCursor cursor(retText(w)->document()->findBlockByNumber(selectFrom));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            retText(w)->setTextCursor(cursor);
            emit retText(w)->mouseReleased();
        }
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("表达式无效,无法计算结果!")});
        QCOMPARE(f.dialogs.asked.back().start, details);
        QCOMPARE(retText(w)->Errors().Block(), block);
        QCOMPARE(retText(w)->Errors().Reason(), details);
        QTRY_VERIFY(stbLiveResult(w)->text().endsWith(details));
        // Hovering the line tells the reason too.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QTextBlock marked = retText(w)->document()->findBlockByNumber(block);
        const QPoint onLine = retText(w)->cursorRect(QTextCursor(marked)).center();
        QHelpEvent hover(QEvent::ToolTip, onLine, retText(w)->viewport()->mapToGlobal(onLine));
        QApplication::sendEvent(retText(w)->viewport(), &hover);
        QTRY_COMPARE(QToolTip::text(), details);
        QToolTip::hideText();

        retText(w)->setPlainText(QStringLiteral("1+2"));
        QTRY_COMPARE(stbLiveResult(w)->text(), QStringLiteral("实时结果: 3.000"));
        QCOMPARE(retText(w)->Errors().Block(), -1);
    }

    // A line the editor draws on two rows (a U+2028 inside it) is marked on its first row, where its total stands.
    void theMarkOfALineOnTwoRowsIsOnItsFirst() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1\n+SINN(1) 'a\u2028b\n+2"));
        QTRY_COMPARE(retText(w)->Errors().Block(), 1);
        const QTextBlock marked = retText(w)->document()->findBlockByNumber(1);
        const QRect firstRow = retText(w)->cursorRect(QTextCursor(marked));
        QVERIFY(retText(w)->LineGeometry(marked).height() > 1.5 * firstRow.height());
        const QImage gutter = retText(w)->Errors().grab().toImage();
        int top = gutter.height(), bottom = -1;
        for (int y = 0; y < gutter.height(); ++y)
            for (int x = 0; x < gutter.width(); ++x)
                if (QColor(gutter.pixel(x, y)).red() > 150 && QColor(gutter.pixel(x, y)).green() < 100)
                    top = std::min(top, y), bottom = std::max(bottom, y);
        QVERIFY(bottom >= 0);
        // The gutter has the viewport's top: its rows are the viewport's.
        QVERIFY2(top >= firstRow.top() && bottom <= firstRow.bottom(),
                 qPrintable(QStringLiteral("dot at rows %1-%2, first row %3-%4")
                                .arg(top)
                                .arg(bottom)
                                .arg(firstRow.top())
                                .arg(firstRow.bottom())));
    }
};

QTEST_MAIN(TCalculationWindowTest)
#include "calculation_window_test.moc"
