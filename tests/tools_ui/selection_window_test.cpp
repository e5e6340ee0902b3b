// The permutation and combination windows, and the six windows together: created in the start-up order,
// modeless, hidden on close with their contents kept.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <memory>
#include <string>

#include <gmp.h>

#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/OperandEdit.h"
#include "tools/ui/ToolWindows.h"
#include "tools/ui/U_ToolCombination.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"
#include "tools/ui/U_ToolPermutation.h"

// Each test function gets fresh windows and a fresh dialog recorder from init(); the tests of
// CreateToolWindows build their own local main widget.
class SelectionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<TfrmToolPermutation> perm;
    std::unique_ptr<TfrmToolCombination> comb;

    // Sets N and M, clicks Calculate and waits for the window's background work. A timeout yields
    // "(timeout)", so the caller's comparison fails showing that text rather than a stale result.
    static QString Calculate(TSelectionFormulaWindow& window, int n, int m) {
        setN(window)->setValue(n);
        setM(window)->setValue(m);
        btnCalculate(window)->click();
        if (!WaitForWork(window.Work())) return QStringLiteral("(timeout)");
        return edtResult(window)->toPlainText();
    }

    // mpz_sizeinbase may count one digit too many, and mpz_get_str needs room for a sign and the
    // terminator, hence the +2. fromLatin1 on c_str() stops at the first NUL and so drops the
    // unused padding.
    static QString Text(const mpz_t value) {
        std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
        mpz_get_str(digits.data(), 10, value);
        return QString::fromLatin1(digits.c_str());
    }

    // The comparisons below depend on the order in which findChildren yields the labels, not only
    // on their texts.
    static QStringList Labels(const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }

private slots:
    // QtTest calls init before every test function, so each test starts from windows at their
    // initial values and an empty record of asked messages.
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        perm = std::make_unique<TfrmToolPermutation>(*dialogs);
        comb = std::make_unique<TfrmToolCombination>(*dialogs);
    }

    void layoutAndInitialValues() {
        QCOMPARE(perm->windowTitle(), QStringLiteral("排列公式"));
        QCOMPARE(comb->windowTitle(), QStringLiteral("组合公式"));
        for (TSelectionFormulaWindow* window :
             {static_cast<TSelectionFormulaWindow*>(perm.get()), static_cast<TSelectionFormulaWindow*>(comb.get())}) {
            QCOMPARE(setM(*window)->value(), 6);
            QCOMPARE(setN(*window)->value(), 33);
            QCOMPARE(setN(*window)->maximum(), 99);
            QCOMPARE(setM(*window)->minimum(), 0);
            QVERIFY(edtResult(*window)->toPlainText().isEmpty());
            QCOMPARE(btnCopyResult(*window)->text(), QStringLiteral("复制"));
            QCOMPARE(btnCalculate(*window)->text(), QStringLiteral("计算"));
            window->show();
            // Equal minimum and maximum sizes mean the shown window cannot be resized.
            QCOMPARE(window->minimumSize(), window->maximumSize());
        }
        QCOMPARE(Labels(*perm),
                 QStringList({"P", "M=", "N=", "=", "说明：此公式为N选M的排列公式。", "全排列，请设置M=N。"}));
        QCOMPARE(Labels(*comb), QStringList({"C", "M=", "N=", "=", "说明：此公式为N选M的组合公式。"}));
    }

    void formulas_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("permutation");
        QTest::addColumn<QString>("combination");
        // P(33, 6) = 33·32·31·30·29·28 = 797448960, and dividing by 6! = 720 gives C(33, 6) =
        // 1107568.
        QTest::newRow("initial values") << 33 << 6 << "797448960"
                                        << "1107568";
        QTest::newRow("M = 0") << 7 << 0 << "1"
                               << "1";
        QTest::newRow("M = N = 0") << 0 << 0 << "1"
                                   << "1";
        QTest::newRow("M = N") << 5 << 5 << "120"
                               << "1";
        // Both of these combinations exceed 2^64 (about 1.8·10^19), so they need exact big-number
        // arithmetic; the permutation is not checked for these rows.
        QTest::newRow("C(70, 33), 21 digits") << 70 << 33 << ""
                                              << "100226479430802391940";
        QTest::newRow("C(99, 49) exact") << 99 << 49 << ""
                                         << "50445672272782096667406248628";
    }
    void formulas() {
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(QString, permutation);
        QFETCH(QString, combination);
        if (!permutation.isEmpty()) QCOMPARE(Calculate(*perm, n, m), permutation);
        QCOMPARE(Calculate(*comb, n, m), combination);
        // No row may raise a message, M = N = 0 included.
        QVERIFY(dialogs->asked.empty());
    }

    void ninetyNineFactorial() {
        const QString f = Calculate(*perm, 99, 99);
        // 99! has 156 digits, starts with 933262154439 and ends in 22 zeros: 19 multiples of 5 up
        // to 99, plus one more factor of 5 each from 25, 50 and 75.
        QCOMPARE(f.size(), 156);
        QVERIFY(f.startsWith(QStringLiteral("933262154439")));
        QVERIFY(f.endsWith(QString(22, '0')));
    }

    // Both formulas against GMP's factorials and binomials over the whole range of the fields.
    void formulasAgreeWithExactArithmetic() {
        mpz_t expected;
        mpz_init(expected);
        // Samples the range: n takes 0, 7, …, 98 and m takes 0, 4, … up to n.
        for (int n = 0; n <= 99; n += 7) {
            for (int m = 0; m <= n; m += 4) {
                mpz_bin_uiui(expected, unsigned(n), unsigned(m));
                QCOMPARE(Calculate(*comb, n, m), Text(expected));
                mpz_t factorial;
                mpz_init(factorial);
                mpz_fac_ui(factorial, unsigned(m));
                // P(n, m) = C(n, m) × m!, so expected is turned from the binomial into the
                // permutation in place; mpz_bin_uiui overwrites it on the next pass.
                mpz_mul(expected, expected, factorial);
                mpz_clear(factorial);
                QCOMPARE(Calculate(*perm, n, m), Text(expected));
            }
        }
        mpz_clear(expected);
        // No sampled pair may raise a message; M = 0 and M = N are among the pairs.
        QVERIFY(dialogs->asked.empty());
    }

    // Every digit is shown, wrapped, with their count, and the copy button copies them all.
    void allDigitsShownCountedAndCopied() {
        const QString f = Calculate(*perm, 99, 99);
        QCOMPARE(lblDigits(*perm)->text(), QStringLiteral("共 156 位"));
        // More than one row shows that the 156 digits are wrapped rather than kept on one line.
        QVERIFY(edtResult(*perm)->rowCount() > 1);
        btnCopyResult(*perm)->click();
        QCOMPARE(QApplication::clipboard()->text(), f);
    }

    // A keystroke the field cannot take is refused with a message, not turned silently into another number.
    void typedValuesAreRefusedNotChanged_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        // After select-all, "1" and "0" give 10 and the third key is refused. The message quotes
        // the text that would have resulted, 100, and the value stays 10.
        QTest::newRow("N = 100") << "N"
                                 << "100" << 10 << "N只能是0到99之间的整数: 100";
        // "5" is taken and "." is refused with "5." in the message. The last "5" then makes 55, so
        // there is one message and the value is 55.
        QTest::newRow("M = 5.5") << "M"
                                 << "5.5" << 55 << "M只能是0到99之间的整数: 5.";
        // The "-" is refused on its own, and the "3" that follows is accepted, giving 3.
        QTest::newRow("a minus sign") << "M"
                                      << "-3" << 3 << "M只能是0到99之间的整数: -";
    }
    void typedValuesAreRefusedNotChanged() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        QSpinBox* spin = field == "N" ? setN(*comb) : setM(*comb);
        comb->show();
        // Key clicks go to the focused widget, so the window must be active before it takes focus
        // and typing.
        QVERIFY(QTest::qWaitForWindowActive(comb.get()));
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // QTRY_COMPARE polls while events run, since the message may come only after the key
        // events are processed.
        QTRY_COMPARE(dialogs->messages(), QStringList{message});
        // A short pause lets any duplicate message arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("组合公式"));
        QCOMPARE(spin->value(), value);
    }

    void tabFollowsTheScreen() {
        perm->show();
        QVERIFY(QTest::qWaitForWindowActive(perm.get()));
        setM(*perm)->setFocus();
        const QList<QWidget*> order{setN(*perm), edtResult(*perm), btnCalculate(*perm), btnCopyResult(*perm)};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // Focus may land on a child inside the expected widget, so that widget's parent is
            // accepted as well. On failure, the object name of the focused widget is printed.
            QVERIFY2(focus == next || focus->parentWidget() == next, qPrintable(focus->objectName()));
        }
    }

    void enterComputes() {
        perm->show();
        QVERIFY(QTest::qWaitForWindowActive(perm.get()));
        setN(*perm)->setFocus();
        // Return in the N field starts the calculation with the initial N = 33 and M = 6, whose
        // permutation is 797448960.
        QTest::keyClick(setN(*perm), Qt::Key_Return);
        QVERIFY(WaitForWork(perm->Work()));
        QCOMPARE(edtResult(*perm)->toPlainText(), QStringLiteral("797448960"));
    }

    void mGreaterThanNWarnsAndCalculates() {
        for (TSelectionFormulaWindow* window :
             {static_cast<TSelectionFormulaWindow*>(perm.get()), static_cast<TSelectionFormulaWindow*>(comb.get())}) {
            // Cleared for each window, so front() holds that window's message.
            dialogs->asked.clear();
            // M = 7 > N = 5 still calculates and shows 0, after a warning that carries the
            // window's title and the Warning icon.
            QCOMPARE(Calculate(*window, 5, 7), QStringLiteral("0"));
            QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("M只能小于或者等于N。")});
            QCOMPARE(dialogs->asked.front().title, window->windowTitle());
            QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
        }
    }

    void createdInStartUpOrderAndHidden() {
        QWidget main;
        const TToolWindows tools = CreateToolWindows(*dialogs, &main);
        QStringList names;
        for (const QDialog* window : main.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            names << window->objectName();
        // With direct children only, findChildren lists the windows in the order they became
        // children of main; that creation order is what this asserts.
        QCOMPARE(names, QStringList({"frmToolLongIntCalc", "frmToolMeasurementConvert", "frmToolDigitallyConvert",
                                     "frmToolPermutation", "frmToolCombination", "frmToolLoanCalc"}));
        const QList<QDialog*> windows{tools.LongIntCalc, tools.MeasurementConvert, tools.DigitallyConvert,
                                      tools.Permutation, tools.Combination,        tools.LoanCalc};
        for (QDialog* window : windows) {
            QVERIFY(!window->isVisible());
            // Each window has main as parent yet is a top-level window, as a QDialog with a parent
            // is.
            QVERIFY(window->isWindow());
            QCOMPARE(window->parentWidget(), &main);
        }
    }

    void closingHidesAndKeepsTheContents() {
        QWidget main;
        const TToolWindows tools = CreateToolWindows(*dialogs, &main);
        main.show();

        edtNum1(*tools.LongIntCalc)->setText(QStringLiteral("12"));
        radMul(*tools.LongIntCalc)->setChecked(true);
        btnCalculate(*tools.LongIntCalc)->click();
        QVERIFY(WaitForWork(tools.LongIntCalc->Work()));
        drpType(*tools.MeasurementConvert)->setCurrentIndex(10);
        btnConvert(*tools.MeasurementConvert)->click();
        edtSource(*tools.DigitallyConvert)->setText(QStringLiteral("777"));
        drpMode(*tools.DigitallyConvert)->setCurrentIndex(4);
        btnConvert(*tools.DigitallyConvert)->click();
        Calculate(*tools.Permutation, 10, 3);
        Calculate(*tools.Combination, 10, 3);
        spnDkje(*tools.LoanCalc)->setValue(1);
        btnCalc(*tools.LoanCalc)->click();
        QVERIFY(WaitForWork(tools.LoanCalc->Work()));
        pgcLoan(*tools.LoanCalc)->setCurrentIndex(1);

        const QList<QDialog*> windows{tools.LongIntCalc, tools.MeasurementConvert, tools.DigitallyConvert,
                                      tools.Permutation, tools.Combination,        tools.LoanCalc};
        // Each window is shown, closed and shown again; close() must return true and only hide the
        // window, so the state set above is still there afterwards.
        for (QDialog* window : windows) {
            ShowToolWindow(window);
            QVERIFY(window->isVisible());
            QVERIFY(!window->isModal());
            QVERIFY(window->close());
            QVERIFY(!window->isVisible());
            window->show();
        }
        // Each check reads state set before the closing loop: 10·9·8 = 720, and C(10, 3) = 720 /
        // 3! = 120.
        QCOMPARE(edtResult(*tools.LongIntCalc)->toPlainText(), QStringLiteral("12"));
        QVERIFY(radMul(*tools.LongIntCalc)->isChecked());
        QCOMPARE(edtResult(*tools.MeasurementConvert)->text(), QStringLiteral("1852"));
        QCOMPARE(drpType(*tools.MeasurementConvert)->currentIndex(), 10);
        QCOMPARE(edtResult(*tools.DigitallyConvert)->text(), QStringLiteral("511"));
        QCOMPARE(edtSource(*tools.DigitallyConvert)->text(), QStringLiteral("777"));
        QCOMPARE(edtResult(*tools.Permutation)->toPlainText(), QStringLiteral("720"));
        QCOMPARE(edtResult(*tools.Combination)->toPlainText(), QStringLiteral("120"));
        QCOMPARE(setN(*tools.Combination)->value(), 10);
        // The schedule rows, the selected tab and the total from the earlier loan calculation all
        // outlive the close.
        QCOMPARE(lvwDebx(*tools.LoanCalc)->model()->rowCount(), 240);
        QCOMPARE(pgcLoan(*tools.LoanCalc)->currentIndex(), 1);
        QCOMPARE(edtDebjZzflx(*tools.LoanCalc)->text(), QStringLiteral("4920.42"));
    }
};

// QTEST_MAIN builds the QApplication that the clipboard and focus tests use, and it runs every
// private slot as a test.
QTEST_MAIN(SelectionWindowTest)
#include "selection_window_test.moc"
