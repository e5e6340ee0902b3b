// The long-integer window: empty-field messages, the key filter, the operations, a million digits, saving and
// copying, and the background work behind it (progress after half a second, Cancel, errors, closing).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/DecimalReference.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/OperandEdit.h"
#include "tools/ui/U_ToolLongIntCalc.h"

class LongIntWindowTest : public QObject {
    Q_OBJECT

    // The length of the canonical text: leading zeros and trailing fraction zeros dropped.
    static long CanonicalLength(QString text) {
        // Without a point, trailing zeros are significant digits of an integer and must stay.
        if (text.contains('.')) {
            while (text.endsWith('0')) text.chop(1);
            // A fraction made only of zeros leaves a bare point, so "12." is cut back to "12".
            if (text.endsWith('.')) text.chop(1);
        }
        while (text.startsWith('0')) text.remove(0, 1);
        // This restores the single zero lost when every digit was a leading zero, or when the
        // integer part was zero, as in ".5".
        if (text.isEmpty() || text.startsWith('.')) text.prepend('0');
        return long(text.size());
    }

    // The window holds this object by reference, so it is declared before the window. Destroying
    // the test object therefore destroys the window first.
    std::unique_ptr<TScriptedDialogs> dialogs;
    // The window under test. It is rebuilt for every test function and every data row.
    std::unique_ptr<TfrmToolLongIntCalc> w;

    // Maps an operation name to its radio button. Any name other than "sub", "mul" or "div"
    // selects addition.
    QRadioButton* Operation(const QString& name) const {
        return name == "sub" ? radSub(*w) : name == "mul" ? radMul(*w) : name == "div" ? radDiv(*w) : radAdd(*w);
    }

    // Runs one calculation through the window as a user would and waits for its background work to
    // end. Refusals and the results they leave behind are read afterwards from the window or the
    // scripted dialogs.
    void Calculate(const QString& a, const QString& operation, const QString& b) {
        // setOperand is used rather than typing, so operands bypass the key filter. Blanks, signs
        // and letters therefore reach the calculation and can be refused there.
        edtNum1(*w)->setOperand(a);
        edtNum2(*w)->setOperand(b);
        Operation(operation)->setChecked(true);
        btnCalculate(*w)->click();
        // Each click starts background work. Without this wait the result field would still hold
        // the previous value.
        QVERIFY(WaitForWork(w->Work()));
    }

private slots:
    // Fresh dialogs and a fresh window are made for each test. Cleanup has already reset the old
    // window, so it never outlives the dialogs it refers to.
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        w = std::make_unique<TfrmToolLongIntCalc>(*dialogs);
    }
    void cleanup() { w.reset(); }

    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("无限位整数四则运算"));
        QCOMPARE(edtNum1(*w)->text(), QStringLiteral("1"));
        QCOMPARE(edtNum2(*w)->text(), QStringLiteral("1"));
        QVERIFY(radAdd(*w)->isChecked());
        QCOMPARE(radAdd(*w)->text() + radSub(*w)->text() + radMul(*w)->text() + radDiv(*w)->text(),
                 QStringLiteral("加法减法乘法除法"));
        QCOMPARE(btnCalculate(*w)->text(), QStringLiteral("计算"));
        QVERIFY(edtResult(*w)->toPlainText().isEmpty());
        // The result field's base colour is a fixed light grey, compared as exact RGB.
        QCOMPARE(edtResult(*w)->palette().color(QPalette::Base), QColor(0xF3, 0xF3, 0xF3));
        w->show();
        QVERIFY(!w->isModal());
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }

    void emptyFieldMessages_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        // When both fields are empty, only the first is reported, so the check stops at the first
        // empty field.
        QTest::newRow("both empty: the first field is named") << ""
                                                              << ""
                                                              << "请输入整数一!";
        // Blanks alone count as an empty field rather than an invalid number.
        QTest::newRow("blanks only count as empty") << "   "
                                                    << "5"
                                                    << "请输入整数一!";
        QTest::newRow("second empty") << "5"
                                      << ""
                                      << "请输入整数二!";
        QTest::newRow("second blanks") << "5"
                                       << " \t"
                                       << "请输入整数二!";
    }
    void emptyFieldMessages() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        // A successful 2 + 3 first, so the field holds "5". That lets the test see that a refused
        // calculation leaves the earlier result alone.
        Calculate("2", "add", "3");
        QCOMPARE(edtResult(*w)->toPlainText(), QStringLiteral("5"));
        // Multiplication here, so the message is shown to depend on the fields and not on the
        // operation.
        Calculate(first, "mul", second);
        QCOMPARE(dialogs->messages(), QStringList{message});
        // The one warning recorded by the scripted dialogs, checked for caption, icon and buttons.
        const auto& asked = dialogs->asked.front();
        QCOMPARE(asked.title, QStringLiteral("无限位整数四则运算"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(edtResult(*w)->toPlainText(), QStringLiteral("5"));
    }

    // Operands of up to 30 integer and 12 fraction digits, with leading and trailing zeros, compared with exact
    // rational arithmetic: sums, differences and products exactly, quotients cut to the window's digit count.
    void operationsAgreeWithExactArithmetic() {
        // A fixed seed gives the same thirty operand pairs on every run, so a failure can be
        // repeated.
        std::mt19937 random(28);
        // Digits are drawn freely, so leading zeros appear in both integer and fraction parts.
        const auto digitsOf = [&random](int count) {
            QString text;
            for (int i = 0; i < count; ++i) text += QChar('0' + int(random() % 10));
            return text;
        };
        const auto operand = [&] {
            QString text = digitsOf(1 + int(random() % 30));
            // About half the operands get a fraction of 1 to 12 digits, which may end in zeros.
            if (random() % 2) text += '.' + digitsOf(1 + int(random() % 12));
            return text;
        };
        int divisions = 0;
        for (int round = 0; round < 30; ++round) {
            const QString a = operand();
            QString b = operand();
            // A divisor made only of zeros and points gets a 7 appended, so it is never zero. For
            // example "00.0" becomes "00.07", keeping the divide-by-zero refusal out of this test.
            if (b.count('0') + b.count('.') == b.size()) b += '7';
            TRational x, y, expected, got;
            // The operands are read as exact rationals, against which every result is checked.
            ReadDecimal(a, x);
            ReadDecimal(b, y);
            for (const QString operation : {"add", "sub", "mul", "div"}) {
                Calculate(a, operation, b);
                const QString result = edtResult(*w)->toPlainText();
                // Operands, operation and result are put into the text shown when a check fails.
                const QByteArray where = (a + ' ' + operation + ' ' + b + " = " + result).toUtf8();
                // Each result must already be canonical before it is read back as a rational.
                QVERIFY2(IsCanonicalDecimal(result), where.constData());
                ReadDecimal(result, got);
                if (operation == "div") {
                    // Worked example: for 10 / 3 the lengths are 2 and 1, so 2 digits are used and
                    // give "3.3". For 12.5 / 0.04 both lengths are 4, giving "312.5".
                    const long digits = std::max(CanonicalLength(a), CanonicalLength(b));
                    // A zero dividend gives "0" whatever the divisor, and its note is left to the
                    // known-values test.
                    if (mpq_sgn(x.q) == 0) {
                        QCOMPARE(result, QStringLiteral("0"));
                        continue;
                    }
                    // The quotient must be the exact x / y cut to that many digits.
                    QVERIFY2(IsTruncatedQuotient(x, y, got, digits), where.constData());
                    // Counts divisions that reached the truncation check, so the closing bound
                    // proves the check ran.
                    ++divisions;
                    // The note names the remainder a - b × quotient, or says the quotient is exact.
                    TRational remainder;
                    // The remainder x - y × quotient is computed exactly. For 10 / 3 it is 10 - 3
                    // × 3.3 = 0.1.
                    mpq_mul(remainder.q, y.q, got.q);
                    mpq_sub(remainder.q, x.q, remainder.q);
                    const QString note = lblQuotient(*w)->text();
                    // The note is visible after every division, exact or not.
                    QVERIFY(!lblQuotient(*w)->isHidden());
                    if (mpq_sgn(remainder.q) == 0) {
                        QCOMPARE(note, QStringLiteral("商为精确值。"));
                        continue;
                    }
                    QVERIFY2(note.startsWith(QStringLiteral("商截断到 %1 位有效数字, 余数: ").arg(digits)),
                             note.toUtf8().constData());
                    // Skips the four characters of the remainder label and its following blank,
                    // leaving only the number.
                    const QString shown = note.mid(note.indexOf(QStringLiteral("余数: ")) + 4);
                    // A remainder shortened with an ellipsis cannot be read back as a number, so
                    // it is not compared.
                    if (shown.contains(QStringLiteral("…"))) continue;
                    ReadDecimal(shown, got);
                    QVERIFY2(mpq_equal(got.q, remainder.q), where.constData());
                    continue;
                }
                if (operation == "add") mpq_add(expected.q, x.q, y.q);
                if (operation == "sub") mpq_sub(expected.q, x.q, y.q);
                if (operation == "mul") mpq_mul(expected.q, x.q, y.q);
                QVERIFY2(mpq_equal(got.q, expected.q), where.constData());
                // The note under a quotient is hidden after addition, subtraction and
                // multiplication.
                QVERIFY(lblQuotient(*w)->isHidden());
            }
        }
        // Only a zero dividend skips the count. More than 20 of the 30 rounds must therefore have
        // reached the exact quotient check.
        QVERIFY(divisions > 20);
        // No random operand may be refused: leading zeros and fractions are all valid input.
        QVERIFY(dialogs->asked.empty());
    }

    // Known values, and the note under a quotient.
    void knownValues_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("note");
        QTest::newRow("leading zeros") << "0012"
                                       << "add"
                                       << "1"
                                       << "13"
                                       << "";
        // The carry runs through all twenty nines, giving a 1 followed by twenty zeros.
        QTest::newRow("twenty nines + 1") << QString(20, '9') << "add"
                                          << "1"
                                          << "1" + QString(20, '0') << "";
        QTest::newRow("negative difference") << "5"
                                             << "sub"
                                             << "12"
                                             << "-7"
                                             << "";
        QTest::newRow("equal operands") << "12"
                                        << "sub"
                                        << "12"
                                        << "0"
                                        << "";
        // 1.20 × 2.50 = 3.0000 exactly, and the canonical form drops the point and every zero
        // after it.
        QTest::newRow("fractions multiplied") << "1.20"
                                              << "mul"
                                              << "2.50"
                                              << "3"
                                              << "";
        // Two digits come from the longer operand "10". The remainder is 10 - 3 × 3.3 = 0.1.
        QTest::newRow("10/3 to two digits") << "10"
                                            << "div"
                                            << "3"
                                            << "3.3"
                                            << "商截断到 2 位有效数字, 余数: 0.1";
        // Seven digits come from "1000000". Since 7 × 142857.1 = 999999.7, the remainder is 0.3.
        QTest::newRow("1000000/7") << "1000000"
                                   << "div"
                                   << "7"
                                   << "142857.1"
                                   << "商截断到 7 位有效数字, 余数: 0.3";
        // 0.04 × 312.5 = 12.5 exactly, so the note says the quotient is exact instead of giving a
        // remainder.
        QTest::newRow("an exact quotient") << "12.5"
                                           << "div"
                                           << "0.04"
                                           << "312.5"
                                           << "商为精确值。";
        QTest::newRow("zero dividend") << "0"
                                       << "div"
                                       << "7"
                                       << "0"
                                       << "商为精确值。";
        // Tabs, newlines and blanks around an operand are trimmed before it is read.
        QTest::newRow("blanks around are dropped") << " 12\t"
                                                   << "add"
                                                   << "\n1 "
                                                   << "13"
                                                   << "";
    }
    void knownValues() {
        QFETCH(QString, a);
        QFETCH(QString, operation);
        QFETCH(QString, b);
        QFETCH(QString, result);
        QFETCH(QString, note);
        Calculate(a, operation, b);
        QCOMPARE(edtResult(*w)->toPlainText(), result);
        // The note is hidden exactly when the row expects no note text.
        QCOMPARE(lblQuotient(*w)->isHidden(), note.isEmpty());
        if (!note.isEmpty()) QCOMPARE(lblQuotient(*w)->text(), note);
        QVERIFY(dialogs->asked.empty());
    }

    // What the old reading took for zeros is refused, in a warning titled with the window's caption, and the
    // previous result stays.
    void refusals_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("message");
        // A zero divisor is refused before any work is shown as a result.
        QTest::newRow("divisor zero") << "123"
                                      << "div"
                                      << "0"
                                      << "除数不能为零";
        // Zeros written with extra zeros and a point are still recognised as a zero divisor.
        QTest::newRow("divisor written as zeros") << "123"
                                                  << "div"
                                                  << "00.000"
                                                  << "除数不能为零";
        // Signs are refused, and the message names the field and repeats the text as entered.
        QTest::newRow("a sign in front") << "-5"
                                         << "add"
                                         << "1"
                                         << "整数一不能带正负号: -5";
        QTest::newRow("a plus sign on the second") << "5"
                                                   << "sub"
                                                   << "+3"
                                                   << "整数二不能带正负号: +3";
        QTest::newRow("digit grouping") << "1,000"
                                        << "mul"
                                        << "2"
                                        << "整数一不是有效的数字: 1,000";
        QTest::newRow("a blank inside") << "1 2"
                                        << "add"
                                        << "1"
                                        << "整数一不是有效的数字: 1 2";
        QTest::newRow("a letter") << "1"
                                  << "add"
                                  << "a"
                                  << "整数二不是有效的数字: a";
        // The first field's error is the one reported. The second operand "0" is a valid addend.
        QTest::newRow("a Chinese character") << "1中"
                                             << "add"
                                             << "0"
                                             << "整数一不是有效的数字: 1中";
        QTest::newRow("two points") << "1.2.3"
                                    << "add"
                                    << "1"
                                    << "整数一不是有效的数字: 1.2.3";
        // A point with no digits on either side is not a number.
        QTest::newRow("a lone point") << "."
                                      << "add"
                                      << "1"
                                      << "整数一不是有效的数字: .";
    }
    void refusals() {
        QFETCH(QString, a);
        QFETCH(QString, operation);
        QFETCH(QString, b);
        QFETCH(QString, message);
        // 6 × 7 sets the result to "42", which every refusal must leave in place.
        Calculate("6", "mul", "7");
        Calculate(a, operation, b);
        QCOMPARE(dialogs->messages(), QStringList{message});
        // Refusals use the window's own caption, unlike errors from the background work.
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("无限位整数四则运算"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
        QCOMPARE(edtResult(*w)->toPlainText(), QStringLiteral("42"));
    }

    // Cancel ends the computation itself, not only its delivery: the worker is gone within half a second.
    void cancelEndsTheWorkerWithinHalfASecond() {
        // Operands of three million and one and a half million digits keep the division busy long
        // enough to cancel it mid-run.
        edtNum1(*w)->setOperand(QString(3000000, '7'));
        edtNum2(*w)->setOperand(QString(1500000, '3'));
        radDiv(*w)->setChecked(true);
        // Three rounds show that each new calculation can be cancelled the same way, not just the
        // first.
        for (int round = 0; round < 3; ++round) {
            btnCalculate(*w)->click();
            // Waits up to 20 seconds for a child process to appear, the sign that the division is
            // actually running.
            QTRY_VERIFY_WITH_TIMEOUT(ChildProcesses() > 0, 20000);  // the division is under way in its process
            QVERIFY(w->Work()->IsBusy());
            QElapsedTimer timer;
            timer.start();
            w->Work()->Cancel();
            while (w->Work()->LiveWorkers() > 0 && timer.elapsed() < 5000) QCoreApplication::processEvents();
            QVERIFY2(timer.elapsed() < 500, QByteArray::number(timer.elapsed()).constData());
        }
        // No cancelled round ever delivers a quotient.
        QVERIFY(edtResult(*w)->toPlainText().isEmpty());
    }

    void enterComputes() {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        edtNum1(*w)->setText(QStringLiteral("20"));
        edtNum2(*w)->setText(QStringLiteral("22"));
        // Focus is in the second field, so Return there, with addition still selected from the
        // start, computes 20 + 22.
        edtNum2(*w)->setFocus();
        QTest::keyClick(edtNum2(*w), Qt::Key_Return);
        QVERIFY(WaitForWork(w->Work()));
        QCOMPARE(edtResult(*w)->toPlainText(), QStringLiteral("42"));
    }

    void tabFollowsTheRows() {
        // Tab runs from the first field through the operation buttons to the second field and then
        // to the button.
        QCOMPARE(edtNum1(*w)->nextInFocusChain(), radAdd(*w));
        QWidget* after = radDiv(*w)->nextInFocusChain();
        QCOMPARE(after, edtNum2(*w));
        QCOMPARE(edtNum2(*w)->nextInFocusChain(), btnCalculate(*w));
    }

    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits pass") << "0123456789"
                                     << "0123456789";
        QTest::newRow("point, signs, letters, blanks are discarded") << "1.5-2+a b"
                                                                     << "152";
        // Only ASCII digits pass: the full-width digit is discarded like the Chinese character.
        QTest::newRow("full-width digits and Chinese are discarded") << "1２3中"
                                                                     << "13";
    }
    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        for (QLineEdit* field : {edtNum1(*w), edtNum2(*w)}) {
            field->clear();
            // Typed key by key, so each character passes through the field's key filter.
            TypeText(field, typed);
            QCOMPARE(field->text(), kept);
        }
    }

    void backspacePassesAndPasteIsNotFiltered() {
        edtNum1(*w)->clear();
        QTest::keyClicks(edtNum1(*w), "123");
        // Backspace is not swallowed by the filter that drops non-digit keys.
        QTest::keyClick(edtNum1(*w), Qt::Key_Backspace);
        QCOMPARE(edtNum1(*w)->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("-4.5x"));
        // The pasted text goes in at the cursor after "12" with its sign, point and letter kept.
        // The filter applies only to typed keys.
        QTest::keyClick(edtNum1(*w), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edtNum1(*w)->text(), QStringLiteral("12-4.5x"));
        QTest::keyClick(edtNum1(*w), Qt::Key_Return);
        // Return in the first field leaves its text as it was.
        QCOMPARE(edtNum1(*w)->text(), QStringLiteral("12-4.5x"));
    }

    // A pasted operand of millions of digits is held aside and summarised: the window stays responsive, the
    // calculation gets every digit, Backspace clears it.
    void aMillionDigitPasteKeepsTheWindowResponsive() {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Pasted over a full selection, so the million digits replace the field's text.
        QApplication::clipboard()->setText(QString(1000000, '9'));
        edtNum1(*w)->setFocus();
        edtNum1(*w)->selectAll();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(edtNum1(*w), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The paste and the events it queued must finish within one second, so the field must not
        // lay out a million characters.
        QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()).constData());
        QVERIFY(edtNum1(*w)->isHeld());
        // A held operand shows its first and last 20 digits and its total digit count, not the
        // digits themselves.
        QCOMPARE(edtNum1(*w)->text(), QString(20, '9') + "…" + QString(20, '9') + " (共 1000000 位)");
        // The summary is display only: the operand keeps every digit.
        QCOMPARE(edtNum1(*w)->operand().size(), 1000000);
        edtNum2(*w)->setText(QStringLiteral("1"));
        radAdd(*w)->setChecked(true);
        btnCalculate(*w)->click();
        QVERIFY(WaitForWork(w->Work()));
        // 10^1000000 - 1 plus 1 is a 1 followed by a million zeros, which proves the full operand
        // was used.
        QCOMPARE(edtResult(*w)->toPlainText(), "1" + QString(1000000, '0'));
        // One Backspace clears a held operand entirely and makes the field editable again.
        QTest::keyClick(edtNum1(*w), Qt::Key_Backspace);
        QVERIFY(!edtNum1(*w)->isHeld());
        QVERIFY(edtNum1(*w)->text().isEmpty());
        QVERIFY(!edtNum1(*w)->isReadOnly());
        // A short paste is ordinary editing.
        QApplication::clipboard()->setText(QStringLiteral("123"));
        // A short paste stays ordinary editable text instead of being held aside.
        QTest::keyClick(edtNum1(*w), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edtNum1(*w)->text(), QStringLiteral("123"));
        QVERIFY(!edtNum1(*w)->isHeld());
    }

    void millionDigitProduct() {
        // (10^n - 1)^2 = 10^2n - 2·10^n + 1, which is n-1 nines, an 8, n-1 zeros and a final 1.
        // For n = 2 that is 9801.
        Calculate(QString(1000000, '9'), "mul", QString(1000000, '9'));
        const QString& result = edtResult(*w)->toPlainText();
        QCOMPARE(result.size(), 2000000);
        QCOMPARE(result.left(3), QStringLiteral("999"));
        // With n = 1000000 the 8 sits at index 999999 and the first zero after it, so these two
        // characters are "80".
        QCOMPARE(result.mid(999999, 2), QStringLiteral("80"));
        QCOMPARE(result.right(2), QStringLiteral("01"));
        // Two million digits wrap into many rows, and the view gets a scroll range.
        QVERIFY(edtResult(*w)->rowCount() > 1000);
        QVERIFY(edtResult(*w)->verticalScrollBar()->maximum() > 0);
    }

    // Every row fits inside the view, and a drag over 40 drawn digits selects those 40: rows and mouse positions
    // follow the font's fractional advance, not a rounded one.
    void resultRowsFitAndADragSelectsWhatItCovers() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString digits;
        // Digits cycle 0 to 9, so a wrong selection boundary changes the selected text.
        for (int i = 0; i < 5000; ++i) digits += QChar('0' + i % 10);
        edtResult(*w)->setPlainText(digits);
        QWidget* viewport = edtResult(*w)->viewport();
        const int perRow = edtResult(*w)->charactersPerRow();
        const QFontMetricsF metrics(edtResult(*w)->font());
        // A full row of perRow digits, measured with fractional advances after the 3-pixel offset
        // the test assumes, must fit the viewport.
        QVERIFY(3 + metrics.horizontalAdvance(QString(perRow, '0')) <= viewport->width());
        const qreal start = 3 + metrics.horizontalAdvance(QString(5, '0'));
        const qreal end = 3 + metrics.horizontalAdvance(QString(45, '0'));
        // The vertical middle of the first row, so the whole drag stays on one row.
        const int y = 3 + int(metrics.height() / 2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(qRound(start), y));
        // The move is sent as a QMouseEvent because it can carry the fractional position, while
        // the QTest mouse helpers take an integer QPoint.
        QMouseEvent move(QEvent::MouseMove, QPointF(end, y), viewport->mapToGlobal(QPointF(end, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(qRound(end), y));
        // The drag starts after 5 digits and ends after 45, so exactly the 40 digits from index 5
        // are selected.
        QCOMPARE(edtResult(*w)->selectedOrAll(), digits.mid(5, 40));
    }

    void cancelledOperationChangesNothing() {
        Calculate("6", "mul", "7");
        edtNum1(*w)->setOperand(QString(1000000, '7'));
        edtNum2(*w)->setOperand(QString(1000000, '3'));
        radDiv(*w)->setChecked(true);
        btnCalculate(*w)->click();
        // The click starts the work at once, and the button stays disabled while it runs.
        QVERIFY(w->Work()->IsBusy());
        QVERIFY(!btnCalculate(*w)->isEnabled());
        w->Work()->Cancel();
        // Cancel re-enables the button at once, before the worker has ended.
        QVERIFY(btnCalculate(*w)->isEnabled());
        QVERIFY(WaitForWork(w->Work()));
        // After the cancelled work ends, the earlier product "42" remains and the million-digit
        // operand is still held.
        QCOMPARE(edtResult(*w)->toPlainText(), QStringLiteral("42"));
        QCOMPARE(edtNum1(*w)->operand().size(), 1000000);
        QVERIFY(dialogs->asked.empty());
    }

    void copyAndSaveTheResult() {
        Calculate("123456789", "mul", "1000");
        btnCopyResult(*w)->click();
        // 123456789 × 1000 = 123456789000, copied as bare digits.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123456789000"));
        QTemporaryDir folder;
        const QString path = folder.filePath("result.txt");
        // The queued answer is what the scripted save dialog returns as the chosen path.
        dialogs->fileAnswers.push_back(path);
        btnSaveResult(*w)->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds only the digits, with no line break or other text.
        QCOMPARE(file.readAll(), QByteArray("123456789000"));
        QCOMPARE(dialogs->asked.back().kind, QStringLiteral("save"));
    }

    void saveIntoAMissingFolderReportsAndWritesNothing() {
        Calculate("1", "add", "1");
        QTemporaryDir folder;
        // The "missing" subfolder is never created, so the file cannot be opened for writing.
        dialogs->fileAnswers.push_back(folder.filePath("missing/result.txt"));
        btnSaveResult(*w)->click();
        QCOMPARE(dialogs->messages().size(), 1);
        QVERIFY(dialogs->messages().front().startsWith(QStringLiteral("无法创建文件“")));
        // After the failure the path still does not exist, so no partial file is left.
        QVERIFY(!QFile::exists(folder.filePath("missing/result.txt")));
    }

    void cancellingSaveWritesNothing() {
        // With no answer queued, the save dialog is the only thing recorded: no message and no
        // file follow.
        btnSaveResult(*w)->click();
        QCOMPARE(dialogs->asked.size(), size_t(1));
        QCOMPARE(dialogs->asked.front().kind, QStringLiteral("save"));
    }

    // The background work itself, with work that runs until it is cancelled.
    void progressBoxAfterHalfASecondAndItsCancel() {
        QPushButton trigger;
        QWidget window;
        window.show();
        // The trigger button is handed to the work, which disables it while the work runs.
        TBackgroundWork work(&window, *dialogs, &trigger);
        QSignalSpy finished(&work, &TBackgroundWork::Finished);
        bool delivered = false;
        work.Run<int>([](const TCancelFlag& cancel) { return RunUntilCancelled(cancel); },
                      [&delivered](int) { delivered = true; });
        // Looked at by a timer that comes due before the box's: timers come due in the order of their times.
        std::optional<bool> boxBeforeItsTime;
        // Fires 100 ms before the box is due and records whether a box already exists.
        QTimer::singleShot(TBackgroundWork::kProgressDelayMs - 100, &window,
                           [&] { boxBeforeItsTime = work.Progress() != nullptr; });
        // Run disables the trigger at once.
        QVERIFY(!trigger.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(window.cursor().shape(), Qt::BusyCursor, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        // The optional has a value, so the early timer did run, and it saw no box.
        QCOMPARE(boxBeforeItsTime, std::optional<bool>(false));
        auto* cancelButton = work.Progress()->findChild<QPushButton*>();
        QVERIFY(cancelButton);
        QCOMPARE(cancelButton->text(), QStringLiteral("取消"));
        // Cancel from the box itself ends the work at once on the calling thread.
        cancelButton->click();
        // Finished has already been emitted once when click returns.
        QCOMPARE(finished.count(), 1);
        QVERIFY(trigger.isEnabled());
        QVERIFY(!work.Progress());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // After the worker really ends, the result callback has still not run.
        QVERIFY(WaitForWork(&work));
        QVERIFY(!delivered);
    }

    void theBoxComesBackForTheNextLongWorkAndNeverByItself() {
        QWidget window;
        window.show();
        TBackgroundWork work(&window, *dialogs, nullptr);
        const auto runUntilCancelled = [&work] {
            work.Run<int>([](const TCancelFlag& cancel) { return RunUntilCancelled(cancel); }, [](int) {});
        };
        runUntilCancelled();
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        // Cancelling through the first box removes it, so the next run has to make its own box.
        work.Progress()->findChild<QPushButton*>()->click();
        QVERIFY(!work.Progress());
        runUntilCancelled();
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        QVERIFY(work.Progress()->isVisible());
        // The new box starts fresh and does not carry the earlier cancellation.
        QVERIFY(!work.Progress()->wasCanceled());
        auto* box = work.Progress();
        // Cancel through the work, not the box, must hide the box too.
        work.Cancel();
        QVERIFY(!box->isVisible());
        // A progress box shows itself on its own by its timer (after 4 seconds): a timer of the box still running
        // would show it, so each one comes due now, and the box stays hidden.
        int pending = 0, due = 0;
        // Every active timer of the box is restarted with zero delay and counted when it fires. If
        // none are active, pending stays 0 and the wait below passes at once.
        for (QTimer* timer : box->findChildren<QTimer*>()) {
            if (!timer->isActive()) continue;
            ++pending;
            connect(timer, &QTimer::timeout, &window, [&due] { ++due; });
            timer->start(0);
        }
        // Waits until every forced timer has fired, then checks that none of them showed the box.
        QTRY_COMPARE(due, pending);
        QVERIFY(!box->isVisible());
        QVERIFY(WaitForWork(&work));
    }

    void quickWorkShowsNoProgressBox() {
        QWidget window;
        // The window is never shown, and the work finishes long before the progress delay.
        TBackgroundWork work(&window, *dialogs, nullptr);
        int value = 0;
        work.Run<int>([](const TCancelFlag&) { return 7; }, [&value](int v) { value = v; });
        QVERIFY(WaitForWork(&work));
        QCOMPARE(value, 7);
        // Work finished before the delay never creates a box.
        QVERIFY(!work.Progress());
    }

    void anErrorGoesToTheGeneralReport() {
        QWidget window;
        TBackgroundWork work(&window, *dialogs, nullptr);
        QSignalSpy failed(&work, &TBackgroundWork::Failed);
        // An exception from the work ends it, and its result callback must not run.
        work.Run<int>([](const TCancelFlag&) -> int { throw std::runtime_error("Floating point overflow"); },
                      [](int) { QFAIL("no result after an error"); });
        QVERIFY(WaitForWork(&work));
        QCOMPARE(failed.count(), 1);
        // The error text is shown with a period added, in a general report.
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("Floating point overflow.")});
        // The report uses a general caption and a critical icon, not the window's caption and
        // warning icon.
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("Numlet"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Critical);
    }

    void destroyingTheWindowDuringWorkNeitherHangsNorDelivers() {
        auto window = std::make_unique<QWidget>();
        auto* work = new TBackgroundWork(window.get(), *dialogs, nullptr);
        bool delivered = false;
        std::atomic_bool started = false;
        // The flag is passed in so the test can wait until the worker is really running.
        work->Run<int>([&started](const TCancelFlag& cancel) { return RunUntilCancelled(cancel, &started); },
                       [&delivered](int) { delivered = true; });
        QTRY_VERIFY(started.load());
        QElapsedTimer timer;
        timer.start();
        // Destroying the window while the worker runs must return within 5 seconds.
        window.reset();
        QVERIFY(timer.elapsed() < 5000);
        // Any result already queued would be handled here, so delivered staying false shows
        // nothing was delivered.
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    // An operand edited while a long product is worked out: the product of the old operands never shows.
    void anOperandEditedDuringTheWorkShowsNoStaleResult_data() {
        QTest::addColumn<bool>("changeOperator");
        QTest::newRow("operand") << false;
        QTest::newRow("operator") << true;
    }
    void anOperandEditedDuringTheWorkShowsNoStaleResult() {
        QFETCH(bool, changeOperator);
        w->show();
        // Two 400,000-digit operands make the product long enough for the edit to land while it
        // runs.
        edtNum1(*w)->setOperand(QString(400000, '7'));
        edtNum2(*w)->setOperand(QString(400000, '3'));
        radMul(*w)->setChecked(true);
        // Queued before the click, this runs during the wait, after the work has started. It
        // changes either the operator or the second operand.
        QTimer::singleShot(0, w.get(), [this, changeOperator] {
            if (changeOperator)
                radAdd(*w)->setChecked(true);
            else
                edtNum2(*w)->setText(QStringLiteral("2"));
        });
        btnCalculate(*w)->click();
        QVERIFY(WaitForWork(w->Work()));
        // The product of the operands the work started with is dropped, and nothing is shown or
        // reported.
        QVERIFY(edtResult(*w)->toPlainText().isEmpty());
        QVERIFY(dialogs->asked.empty());
        // A new calculation with the edited state gives its normal result, 21 + 2 = 23 or 21 × 2 =
        // 42.
        Calculate(QStringLiteral("21"), changeOperator ? QStringLiteral("add") : QStringLiteral("mul"),
                  QStringLiteral("2"));
        QCOMPARE(edtResult(*w)->toPlainText(), changeOperator ? QStringLiteral("23") : QStringLiteral("42"));
    }

    void closingTheWindowDuringAMillionDigitDivision() {
        edtNum1(*w)->setOperand(QString(1000000, '7'));
        // A one-million by half-million digit division, still running when the window closes.
        edtNum2(*w)->setOperand(QString(500000, '3'));
        radDiv(*w)->setChecked(true);
        w->show();
        btnCalculate(*w)->click();
        // Closing right after the click hides the window while the work continues.
        w->close();
        QVERIFY(!w->isVisible());
        // The computing child is ended, not waited for: the window (and the program) go at once.
        QTRY_VERIFY_WITH_TIMEOUT(ChildProcesses() > 0, 20000);
        QElapsedTimer timer;
        timer.start();
        // Destroying the window must finish within 500 ms, so the child process is not awaited.
        w.reset();
        QVERIFY2(timer.elapsed() < 500, QByteArray::number(timer.elapsed()).constData());
    }
};

// QTEST_MAIN creates the application, runs every private slot of the test class with its data
// rows, and exits with the result.
QTEST_MAIN(LongIntWindowTest)
#include "longint_window_test.moc"
