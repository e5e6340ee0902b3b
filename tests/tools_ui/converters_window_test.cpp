// The base-conversion and measurement windows: their lists, conversions compared with exact values, the key
// filter, Enter, and the Chinese refusals in each window's own warning box.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <random>

#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolMeasurementConvert.h"

// Each private slot runs on fresh windows, because init rebuilds both windows and the scripted
// dialogs before every test. The two windows share one TScriptedDialogs, so dialogs->asked records
// every message either window raises.
class ConvertersWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    // Both windows take the scripted dialogs by reference, so they are built after it in init.
    std::unique_ptr<TfrmToolDigitallyConvert> bases;
    std::unique_ptr<TfrmToolMeasurementConvert> measures;

    // Drives the window the way a user would: pick the mode, set the text, click. It returns
    // whatever the result field then holds, which is empty after a refusal.
    QString ConvertBase(int mode, const QString& source) {
        drpMode(*bases)->setCurrentIndex(mode);
        edtSource(*bases)->setText(source);
        btnConvert(*bases)->click();
        return edtResult(*bases)->text();
    }

    // Same pattern as ConvertBase. setText bypasses the key filter, so pasted-looking input such
    // as "12a" reaches the conversion unchanged.
    QString Measure(int conversion, const QString& number) {
        drpType(*measures)->setCurrentIndex(conversion);
        edtNumber(*measures)->setText(number);
        btnConvert(*measures)->click();
        return edtResult(*measures)->text();
    }

private slots:
    // Replacing the unique_ptrs destroys the previous test's windows and dialog log, so no message
    // or result carries over between slots.
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        bases = std::make_unique<TfrmToolDigitallyConvert>(*dialogs);
        measures = std::make_unique<TfrmToolMeasurementConvert>(*dialogs);
    }

    // The combo lists all 12 ordered pairs of bases 2, 8, 10 and 16, from 2→8 at index 0 to 16→10
    // at index 11. Equal minimum and maximum sizes after show mean the window is fixed in size.
    void baseInitialState() {
        QCOMPARE(bases->windowTitle(), QStringLiteral("进制转换"));
        QCOMPARE(drpMode(*bases)->count(), 12);
        QCOMPARE(drpMode(*bases)->currentIndex(), 0);
        QCOMPARE(drpMode(*bases)->itemText(0), QStringLiteral("2进制 --> 8进制"));
        QCOMPARE(drpMode(*bases)->itemText(11), QStringLiteral("16进制 --> 10进制"));
        QVERIFY(!drpMode(*bases)->isEditable());
        QVERIFY(edtSource(*bases)->text().isEmpty());
        QVERIFY(edtResult(*bases)->isReadOnly());
        QCOMPARE(edtResult(*bases)->palette().color(QPalette::Base), QColor(0xF3, 0xF3, 0xF3));
        QCOMPARE(btnConvert(*bases)->text(), QStringLiteral("转换"));
        bases->show();
        QCOMPARE(bases->minimumSize(), bases->maximumSize());
    }

    // Every mode on values across the 32-bit range, compared with the value written by Qt: decimal signed,
    // the other bases as the 32-bit pattern (two's complement for a negative value).
    void baseConversionsAgreeWithExactValues() {
        // Indexed by mode, this table holds the source and target base in the same order as the
        // combo box. For example, entry 8 is {10, 16}, which matches the "255" → "FF" rows below.
        const int bases[12][2] = {{2, 8},  {2, 10}, {2, 16},  {8, 2},  {8, 10}, {8, 16},
                                  {10, 2}, {10, 8}, {10, 16}, {16, 2}, {16, 8}, {16, 10}};
        // Decimal is written signed; every other base is written as the unsigned 32-bit pattern in
        // upper case. Tracing -1: base 10 gives "-1", base 16 gives "FFFFFFFF", and base 2 gives
        // thirty-two ones.
        const auto write = [](qint32 value, int base) {
            return base == 10 ? QString::number(value) : QString::number(quint32(value), base).toUpper();
        };
        // The fixed seed makes the 40 random values the same on every run. Each 32-bit draw is
        // cast to qint32, so negative values are covered as well.
        std::mt19937 random(28);
        // The hand-picked values cover zero, ±1, byte boundaries, both ends of the 32-bit range
        // and the value just above INT32_MIN.
        QList<qint32> values{0, 1, -1, 7, 255, 256, INT32_MAX, INT32_MIN, INT32_MIN + 1, 1 << 30};
        for (int i = 0; i < 40; ++i) values.push_back(qint32(random()));
        for (int mode = 0; mode < 12; ++mode) {
            for (const qint32 value : values) {
                const QString source = write(value, bases[mode][0]);
                // Odd modes get a lower-case source, so mode 9 (16→2) and mode 11 (16→10) also
                // check that hex digits are read in either case.
                const QString result = ConvertBase(mode, mode % 2 ? source.toLower() : source);
                QCOMPARE(result, write(value, bases[mode][1]));
            }
        }
        // Across all 12 modes × 50 values, no warning may appear.
        QVERIFY(dialogs->asked.empty());
    }

    void baseConversions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        // The mode numbers index the combo box, so 8 is 10→16, 9 is 16→2, 1 is 2→10 and 11 is
        // 16→10.
        QTest::newRow("10->16 255") << 8 << "255"
                                    << "FF";
        QTest::newRow("16->2 lower case") << 9 << "ff"
                                          << "11111111";
        // Thirty-two binary ones are the pattern 0xFFFFFFFF, which is read back as the signed
        // value -1.
        QTest::newRow("32 ones are -1") << 1 << QString(32, '1') << "-1";
        // Leading zeros do not count toward the 32-digit limit: this 36-character source still
        // reads as -1.
        QTest::newRow("leading zeros beyond 32 digits") << 1 << "0000" + QString(32, '1') << "-1";
        QTest::newRow("blanks around are ignored") << 8 << "  255 "
                                                   << "FF";
        QTest::newRow("negative decimal to hex: two's complement") << 8 << "-1"
                                                                   << "FFFFFFFF";
        // A minus sign before the hex magnitude 80000000 (2^31) gives INT32_MIN. The magnitude
        // alone would not fit in the signed range.
        QTest::newRow("a minus before a hex magnitude") << 11 << "-80000000"
                                                        << "-2147483648";
    }
    void baseConversions() {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QString, result);
        QCOMPARE(ConvertBase(mode, source), result);
        QVERIFY(dialogs->asked.empty());
    }

    // What the wrapping reading turned into a wrong number is refused in a warning titled with the window's
    // caption; the old result is cleared, so no answer of another input stays beside the message.
    void baseRefusals_data() {
        // The message column holds the whole text of the single warning that is expected.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 0 << ""
                               << "请输入即将转换的数字。";
        QTest::newRow("blanks") << 0 << "   "
                                << "请输入即将转换的数字。";
        QTest::newRow("letters in decimal") << 6 << "abc"
                                            << "不是有效的10进制数: abc";
        QTest::newRow("beyond 32 bits") << 7 << "2147483648"
                                        << "超出32位整数的范围(-2147483648～2147483647): 2147483648";
        QTest::newRow("the digit 2 in binary") << 1 << "12"
                                               << "不是有效的2进制数: 12";
        QTest::newRow("G in hex") << 11 << "G"
                                  << "不是有效的16进制数: G";
        // The range in the message is written in the source base. In binary, -2^31 is "-1"
        // followed by 31 zeros and the top of the range is 32 ones.
        QTest::newRow("33 binary ones") << 1 << QString(33, '1')
                                        << "超出32位整数的范围(-1" + QString(31, '0') + "～" + QString(32, '1') +
                                               "): " + QString(33, '1');
        // In hex the same range reads -80000000～FFFFFFFF. A ninth hex digit takes the value past
        // 32 bits.
        QTest::newRow("9 hex digits") << 11 << "100000000"
                                      << "超出32位整数的范围(-80000000～FFFFFFFF): 100000000";
        QTest::newRow("a C prefix") << 11 << "0x1F"
                                    << "不是有效的16进制数: 0x1F";
        // QLineEdit's default maxLength of 32767 does not cut the 40000-character text. The
        // message quotes only its first 40 characters, followed by an ellipsis.
        QTest::newRow("a paste beyond 32767 characters")
            << 6 << QString(40000, '1') << "超出32位整数的范围(-2147483648～2147483647): " + QString(40, '1') + "…";
    }
    void baseRefusals() {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QString, message);
        // A valid conversion first leaves "FF" in the result, so the refusal must clear an old
        // answer, not just fail to write a new one.
        QCOMPARE(ConvertBase(8, "255"), QStringLiteral("FF"));
        // The refused input stays in the source field as typed, so the user can correct it.
        QCOMPARE(ConvertBase(mode, source), QString());
        QCOMPARE(edtSource(*bases)->text(), source);
        // messages() must hold exactly one entry, so a second or duplicate warning also fails the
        // test.
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("进制转换"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
    }

    // Both windows clear their result when either the input text or the selected conversion
    // changes, even before Convert is pressed again.
    void resultsAreClearedWhenInputOrTypeChanges() {
        QCOMPARE(ConvertBase(8, "255"), QStringLiteral("FF"));
        edtSource(*bases)->setText(QStringLiteral("256"));
        QVERIFY(edtResult(*bases)->text().isEmpty());
        QCOMPARE(ConvertBase(8, "255"), QStringLiteral("FF"));
        drpMode(*bases)->setCurrentIndex(7);
        QVERIFY(edtResult(*bases)->text().isEmpty());
        // 1 mm is 1/25.4 inch, written here to 15 significant digits.
        QCOMPARE(Measure(0, "1"), QStringLiteral("0.0393700787401575"));
        edtNumber(*measures)->setText(QStringLiteral("2"));
        QVERIFY(edtResult(*measures)->text().isEmpty());
        QCOMPARE(Measure(0, "1"), QStringLiteral("0.0393700787401575"));
        drpType(*measures)->setCurrentIndex(3);
        QVERIFY(edtResult(*measures)->text().isEmpty());
    }

    // Both windows are open and shown at once, so Return must convert only in the window that is
    // active.
    void enterConverts() {
        for (QDialog* window : {static_cast<QDialog*>(bases.get()), static_cast<QDialog*>(measures.get())}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        bases->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bases.get()));
        drpMode(*bases)->setCurrentIndex(8);
        edtSource(*bases)->setText(QStringLiteral("255"));
        edtSource(*bases)->setFocus();
        // Return in the source field converts without the button being clicked.
        QTest::keyClick(edtSource(*bases), Qt::Key_Return);
        QCOMPARE(edtResult(*bases)->text(), QStringLiteral("FF"));
        measures->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(measures.get()));
        edtNumber(*measures)->setFocus();
        // edtNumber still holds its default "1" and conversion 0, so Return must give the mm→inch
        // value.
        QTest::keyClick(edtNumber(*measures), Qt::Key_Return);
        QCOMPARE(edtResult(*measures)->text(), QStringLiteral("0.0393700787401575"));
        // Opened a step apart, not on one spot.
        QVERIFY(bases->pos() != measures->pos());
    }

    // The base source has no key filter: a minus, letters and a point all stay, and checking is
    // left to the conversion's refusals.
    void baseSourceIsNotFiltered() {
        QTest::keyClicks(edtSource(*bases), "-Zz.9");
        QCOMPARE(edtSource(*bases)->text(), QStringLiteral("-Zz.9"));
    }

    // The measurement window opens with "1" already in the number field and 42 conversions, from
    // mm→inch to ounce→kilogram.
    void measurementInitialState() {
        QCOMPARE(measures->windowTitle(), QStringLiteral("度量转换"));
        QCOMPARE(drpType(*measures)->count(), 42);
        QCOMPARE(drpType(*measures)->currentIndex(), 0);
        QCOMPARE(drpType(*measures)->itemText(0), QStringLiteral("毫米 ==> 英寸"));
        QCOMPARE(drpType(*measures)->itemText(41), QStringLiteral("盎司 ==> 千克"));
        QCOMPARE(edtNumber(*measures)->text(), QStringLiteral("1"));
        QVERIFY(edtResult(*measures)->isReadOnly());
        measures->show();
        QCOMPARE(measures->minimumSize(), measures->maximumSize());
    }

    // The indices select combo entries, so each row's label names the conversion found at that
    // index.
    void measurements_data() {
        QTest::addColumn<int>("conversion");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("result");
        QTest::newRow("mm to inch") << 0 << "1"
                                    << "0.0393700787401575";
        // 25.4 mm per inch is exact, so 100 inches gives 2540 with no fraction.
        QTest::newRow("inch to mm, exactly 25.4") << 1 << "100"
                                                  << "2540";
        QTest::newRow("nautical mile to m") << 10 << "1"
                                            << "1852";
        // Three mu are exactly 2000 square metres, a case where the result must print without
        // rounding noise.
        QTest::newRow("mu to square metres") << 24 << "3"
                                             << "2000";
        QTest::newRow("zero") << 37 << "0"
                              << "0";
        // Very small results switch to exponent notation with a capital E and 15 significant
        // digits.
        QTest::newRow("small result in E notation") << 11 << "0.001"
                                                    << "5.39956803455724E-7";
        QTest::newRow("leading point") << 16 << ".5"
                                       << "50";
        // A lone point is accepted and read as 0, giving 0 after conversion.
        QTest::newRow("lone point is 0") << 3 << "."
                                         << "0";
    }
    void measurements() {
        QFETCH(int, conversion);
        QFETCH(QString, number);
        QFETCH(QString, result);
        QCOMPARE(Measure(conversion, number), result);
        QVERIFY(dialogs->asked.empty());
    }

    // Texts that are no number, and numbers beyond the range, are refused in Chinese in the window's own
    // warning box; a long paste is taken whole, not cut at 32767 characters.
    void measurementRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "不是有效的数字: ";
        QTest::newRow("two points") << "1.2.3"
                                    << "不是有效的数字: 1.2.3";
        QTest::newRow("pasted letters") << "12a"
                                        << "不是有效的数字: 12a";
        QTest::newRow("pasted exponent beyond the range") << "1e5000"
                                                          << "数字超出范围: 1e5000";
        // A 40000-digit number is out of range; as in the base window, the message quotes 40
        // characters followed by an ellipsis.
        QTest::newRow("40000 digits") << QString(40000, '9') << "数字超出范围: " + QString(40, '9') + "…";
    }
    void measurementRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, message);
        // A good result is shown first so the test can see the refusal clear it.
        QCOMPARE(Measure(0, "1"), QStringLiteral("0.0393700787401575"));
        QCOMPARE(Measure(0, number), QString());
        QCOMPARE(edtNumber(*measures)->text(), number);
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("度量转换"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
    }

    // keyClicks sends real key events through the field's filter, unlike the setText calls used in
    // the other tests.
    void measurementKeyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and points pass, any number of points") << "1.2.3"
                                                                      << "1.2.3";
        // The minus sign, the 'e' and the blank are dropped, and the digits around them are kept
        // in order: "-1e5 2" leaves "152".
        QTest::newRow("no minus sign, no exponent, no blank") << "-1e5 2"
                                                              << "152";
    }
    // The field is cleared first because it starts with "1", which would otherwise prefix what is
    // typed.
    void measurementKeyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        edtNumber(*measures)->clear();
        QTest::keyClicks(edtNumber(*measures), typed);
        QCOMPARE(edtNumber(*measures)->text(), kept);
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn. init runs before each
// one.
QTEST_MAIN(ConvertersWindowTest)
#include "converters_window_test.moc"
