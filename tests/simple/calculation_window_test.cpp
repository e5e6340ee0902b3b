// The calculation command of the NumletS window: result box, history line, clipboard, clearing, invalid input.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "tests/simple/WindowFixture.h"

// init gives each test a new fixture and a window that stays hidden unless the test shows it.
class CalculationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;
    numlets::TfrmMain* w = nullptr;

    // Types the text and runs the window's calculation command through the fixture.
    void Calculate(const QString& typed) const { f->Calculate(typed); }

    // A sum long enough to be calculated off the window's thread; groups keep its nesting low. 70000.
    static QString LongSum() {
        // A group is "(10" followed by 99 more "+10" and then ")", so 100 tens make 1000. The
        // return value adds 69 more groups to the first, so 70 groups make 70000, with brackets
        // only one deep.
        const QString group = QStringLiteral("(10") + QStringLiteral("+10").repeated(99) + QStringLiteral(")");
        return group + (QStringLiteral("+") + group).repeated(69);
    }

private slots:
    void init() {
        f = std::make_unique<TWindowFixture>();
        w = &f->Open();
        // "before" lets a test tell whether a calculation copied anything.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void resultAndHistoryLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keepSpace");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("historyLine");
        // Columns: the typed text, the space option, decimals, the expected result box and the
        // expected history line. The echo loses the leading blanks, the thousands comma and the
        // trailing "="; the space option then puts one space on each side of the "=" it adds.
        QTest::newRow("plain sum") << "1+2" << false << 2 << "3.00"
                                   << "1+2=3.00";
        QTest::newRow("echo keeps the space before the removed '='") << "  1,000 + 2 = " << false << 2 << "1002.00"
                                                                     << "1000 + 2 =1002.00";
        QTest::newRow("space option puts one space on each side") << "  1,000 + 2 = " << true << 2 << "1002.00"
                                                                  << "1000 + 2  = 1002.00";
        // Half away from zero: 2.5 gives 3 and -2.5 gives -3, not the even neighbour.
        QTest::newRow("0 decimals rounds half away from zero") << "2.5" << false << 0 << "3"
                                                               << "2.5=3";
        QTest::newRow("0 decimals, negative") << "-2.5" << false << 0 << "-3"
                                              << "-2.5=-3";
        QTest::newRow("8 decimals") << "pi" << false << 8 << "3.14159265"
                                    << "pi=3.14159265";
        // The full-width percent divides by 100 (50％ is 0.50), and the echo keeps the character as
        // it was typed.
        QTest::newRow("full-width percent stays in the echo") << "50％" << true << 2 << "0.50"
                                                              << "50％ = 0.50";
    }
    void resultAndHistoryLine() {
        QFETCH(QString, typed);
        QFETCH(bool, keepSpace);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QFETCH(QString, historyLine);
        chkKeepSpace(*w)->setChecked(keepSpace);
        setXsws(*w)->setValue(decimals);
        Calculate(typed);
        QCOMPARE(edtResult(*w)->text(), result);
        QCOMPARE(memHistory(*w)->toPlainText(), historyLine);
        // With the default options, each successful calculation copies the result text and leaves
        // the typed text in the expression box.
        QCOMPARE(QApplication::clipboard()->text(), result);
        QCOMPARE(edtExpression(*w)->text(), typed);
        // A valid expression raises no dialog.
        QVERIFY(f->dialogs.asked.empty());
    }

    void historyGrowsOneLinePerCalculation() {
        Calculate(QStringLiteral("1+2"));
        Calculate(QStringLiteral("2*3"));
        // One block per calculation, oldest first.
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00\n2*3=6.00"));
    }

    void optionsOff_leaveHistoryAndClipboardAlone() {
        // Both boxes start ticked; with them unticked, only the result box changes.
        chkAutoAdd(*w)->setChecked(false);
        chkAutoCopy(*w)->setChecked(false);
        Calculate(QStringLiteral("7*6"));
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("42.00"));
        QCOMPARE(memHistory(*w)->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void clearOption_emptiesBoxesButStillRecordsAndCopies() {
        // Clearing empties the expression and resets the result to "0", yet the history and the
        // clipboard still receive 3.00.
        chkClearInputAndResult(*w)->setChecked(true);
        Calculate(QStringLiteral("1+2"));
        QCOMPARE(edtExpression(*w)->text(), QString());
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.00"));
    }

    void invalidExpression_warnsAndKeepsItForCorrection() {
        Calculate(QStringLiteral("1+2"));
        // The earlier valid calculation gives the history and the clipboard values that the
        // invalid one must leave alone.
        Calculate(QStringLiteral("1+*"));
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("1+*"));
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.00"));
        // The size_t cast matches the type of asked.size(), so QCOMPARE compares like types.
        QCOMPARE(f->dialogs.asked.size(), size_t(1));
        const auto& asked = f->dialogs.asked.front();
        QCOMPARE(asked.text, QStringLiteral("表达式无效,无法计算结果!"));
        QCOMPARE(asked.title, QStringLiteral("Numlet"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // A fault's 0 is no result: the box shows "0", the fault is named, and the history, the clipboard and the
    // input stay as they were, also with the clearing option.
    void calculationFault_isNamedAndRecordsNothing_data() {
        // Each fault is named after a fixed prefix: division by zero, a square root of a negative
        // number, and a product past the range of double.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("division by zero") << "1/0"
                                          << "除数为零";
        QTest::newRow("domain") << "SQRT(-1)"
                                << "定义域错误";
        QTest::newRow("overflow") << "1E308*10"
                                  << "溢出";
    }
    void calculationFault_isNamedAndRecordsNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        Calculate(QStringLiteral("1+2"));
        // Ticked after the first calculation, to show that a fault clears no box even with the
        // clearing option on.
        chkClearInputAndResult(*w)->setChecked(true);
        Calculate(typed);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
        QCOMPARE(edtExpression(*w)->text(), typed);
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.00"));
        QCOMPARE(f->dialogs.asked.size(), size_t(1));
        QCOMPARE(f->dialogs.asked.front().text, QStringLiteral("计算出错: ") + reason);
        QCOMPARE(f->dialogs.asked.front().icon, QMessageBox::Warning);
    }

    void emptyEcho_changesNothingSilently_data() {
        QTest::addColumn<QString>("typed");
        // Each row leaves an empty echo once "=", the full-width comma and space, and blanks are
        // stripped; the earlier 3.00 must then stay, with no dialog.
        QTest::newRow("equals sign") << "=";
        QTest::newRow("full-width comma") << "，";
        QTest::newRow("full-width space") << "　";
        QTest::newRow("blanks") << "   ";
    }
    void emptyEcho_changesNothingSilently() {
        QFETCH(QString, typed);
        Calculate(QStringLiteral("1+2"));
        Calculate(typed);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("3.00"));
        QCOMPARE(edtExpression(*w)->text(), typed);
        QCOMPARE(memHistory(*w)->toPlainText(), QStringLiteral("1+2=3.00"));
        QVERIFY(f->dialogs.asked.empty());
    }

    void enterReleasedInExpressionBox_calculates() {
        edtExpression(*w)->setText(QStringLiteral("2^10"));
        // Return and the keypad's Enter both calculate; 2^10 gives "1024.00".
        QTest::keyClick(edtExpression(*w), Qt::Key_Return);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("1024.00"));
        edtExpression(*w)->setText(QStringLiteral("1+1"));
        QTest::keyClick(edtExpression(*w), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("2.00"));
    }

    void otherKeysAndAStrayRelease_doNotCalculate() {
        edtExpression(*w)->setText(QStringLiteral("2^10"));
        QTest::keyClick(edtExpression(*w), Qt::Key_Space);
        QTest::keyClick(edtExpression(*w), Qt::Key_Tab);
        // The release of the Enter that closed a message box arrives without its press: no second calculation.
        QTest::keyRelease(edtExpression(*w), Qt::Key_Return);
        // The result is still "0", so neither Space, Tab nor the lone release calculated.
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
        QCOMPARE(memHistory(*w)->toPlainText(), QString());
    }

    void menuShortcutsCalculate_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F5") << int(Qt::Key_F5);
        QTest::newRow("F9") << int(Qt::Key_F9);
    }
    void menuShortcutsCalculate() {
        QFETCH(int, key);
        w->show();
        // A shortcut needs an active window, so the window is shown and awaited before the key
        // goes to the window itself rather than to the box.
        QVERIFY(QTest::qWaitForWindowActive(w));
        edtExpression(*w)->setFocus();
        edtExpression(*w)->setText(QStringLiteral("3*3"));
        QTest::keyClick(w, Qt::Key(key));
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("9.00"));
    }

    void captionPanelClickTogglesItsCheckBox() {
        // Each caption panel with its check box. Clicking twice brings the box back to where it
        // was, so every pair starts from the default state.
        const std::pair<TClickLabel*, QCheckBox*> pairs[] = {
            {pnlClearInputAndResult(*w), chkClearInputAndResult(*w)},
            {pnlAutoAddLabel(*w), chkAutoAdd(*w)},
            {pnlAutoCopyLabel(*w), chkAutoCopy(*w)},
            {pnlFiltrateCommaLabel(*w), chkFiltrateComma(*w)},
            {pnlKeepSpace(*w), chkKeepSpace(*w)},
        };
        // Structured bindings unpack each pair into its panel and check box.
        for (const auto& [panel, check] : pairs) {
            const bool before = check->isChecked();
            QTest::mouseClick(panel, Qt::LeftButton);
            QCOMPARE(check->isChecked(), !before);
            QTest::mouseClick(panel, Qt::LeftButton);
            QCOMPARE(check->isChecked(), before);
        }
    }

    // A long expression is calculated off the window's thread: events go on meanwhile, a second Enter starts
    // it again in place of the first, and the result and history line are the usual ones.
    void longExpressionCalculatesWithoutFreezing() {
        const QString expression = LongSum();
        bool timerRan = false;
        // The timer fires only when the event loop runs, which happens while the long sum is
        // worked on. Its btnCalcClick then restarts the calculation, and with w as the context the
        // call is dropped if w is gone first.
        QTimer::singleShot(0, w, [&] {
            timerRan = true;
            w->btnCalcClick();
        });
        Calculate(expression);
        // Polls for up to 20 seconds until the 70000 is shown.
        QTRY_COMPARE_WITH_TIMEOUT(edtResult(*w)->text(), QStringLiteral("70000.00"), 20000);
        QVERIFY(timerRan);
        // No "\n" means at most one history line, so the restarted run did not add a second line.
        QCOMPARE(memHistory(*w)->toPlainText().count(QLatin1Char('\n')), 0);
    }

    // A pasted expression longer than a line edit's usual 32,767 characters is calculated whole: 2,000 terms
    // of 10^15 (34,000 characters) are 2 * 10^18, never the sum of the terms that fitted.
    void aPastedExpressionIsNeverCut() {
        // The term 10^15 has 16 characters: 2000 terms and 1999 "+" make 33999 characters, and
        // their sum is 2000 * 10^15 = 2 * 10^18.
        const QString term = QStringLiteral("1000000000000000");
        const QString expression = term + (QStringLiteral("+") + term).repeated(1999);
        QVERIFY(expression.size() > 32767);
        QApplication::clipboard()->setText(expression);
        edtExpression(*w)->clear();
        edtExpression(*w)->paste();
        // The whole paste must arrive in the box, so its length limit has to exceed the default.
        QCOMPARE(edtExpression(*w)->text().size(), expression.size());
        w->btnCalcClick();
        QTRY_COMPARE_WITH_TIMEOUT(edtResult(*w)->text(), QStringLiteral("2000000000000000000.00"), 20000);
        // The history line echoes the full expression.
        QCOMPARE(memHistory(*w)->toPlainText(), expression + QStringLiteral("=2000000000000000000.00"));
    }

    // The expression replaced while its calculation runs: the result, the history line and the clipboard
    // never show the old expression's value.
    void anExpressionEditedDuringItsCalculationShowsNoStaleResult() {
        // Set explicitly, so the stale-result check compares with a known value.
        edtResult(*w)->setText(QStringLiteral("0"));
        // Fires while the long sum is being calculated and puts a new expression in the box.
        QTimer::singleShot(0, w, [this] { edtExpression(*w)->setText(QStringLiteral("1+1")); });
        Calculate(LongSum());
        QTest::qWait(50);
        // Waits until the window's TBackgroundWork is idle, then handles the queued events so that
        // any result delivery has run before the checks.
        QTRY_VERIFY_WITH_TIMEOUT(!w->findChild<TBackgroundWork*>()->IsBusy(), 20000);
        QCoreApplication::processEvents();
        // The old expression's 70000 is dropped: the result stays "0", no line is added, the
        // clipboard still holds "before", and the new text remains.
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
        QCOMPARE(memHistory(*w)->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("1+1"));
    }

    void buttonsNameTheirShortcuts() {
        // The tooltips name the shortcuts, F5 and Ctrl+S.
        QVERIFY(btnCalc(*w)->toolTip().contains(QStringLiteral("F5")));
        QVERIFY(btnSaveas(*w)->toolTip().contains(QStringLiteral("Ctrl+S")));
    }
};

QTEST_MAIN(CalculationWindowTest)
#include "calculation_window_test.moc"
