// The base-conversion and measurement windows: their lists, conversions, empty input, key filter and the
// measurement's conversion error through the general error report.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "tests/support/ScriptedDialogs.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolMeasurementConvert.h"

class ConvertersWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<TfrmToolDigitallyConvert> bases;
    std::unique_ptr<TfrmToolMeasurementConvert> measures;

    QString ConvertBase(int mode, const QString& source) {
        bases->drpMode->setCurrentIndex(mode);
        bases->edtSource->setText(source);
        bases->btnConvert->click();
        return bases->edtResult->text();
    }

    QString Measure(int conversion, const QString& number) {
        measures->drpType->setCurrentIndex(conversion);
        measures->edtNumber->setText(number);
        measures->btnConvert->click();
        return measures->edtResult->text();
    }

private slots:
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        bases = std::make_unique<TfrmToolDigitallyConvert>(*dialogs);
        measures = std::make_unique<TfrmToolMeasurementConvert>(*dialogs);
    }

    void baseInitialState() {
        QCOMPARE(bases->windowTitle(), QStringLiteral("进制转换"));
        QCOMPARE(bases->drpMode->count(), 12);
        QCOMPARE(bases->drpMode->currentIndex(), 0);
        QCOMPARE(bases->drpMode->itemText(0), QStringLiteral("2进制 --> 8进制"));
        QCOMPARE(bases->drpMode->itemText(11), QStringLiteral("16进制 --> 10进制"));
        QVERIFY(!bases->drpMode->isEditable());
        QVERIFY(bases->edtSource->text().isEmpty());
        QVERIFY(bases->edtResult->isReadOnly());
        QCOMPARE(bases->edtResult->palette().color(QPalette::Base), QColor(0xF3, 0xF3, 0xF3));
        QCOMPARE(bases->btnConvert->text(), QStringLiteral("转换"));
        bases->show();
        QCOMPARE(bases->minimumSize(), bases->maximumSize());
    }

    void baseConversions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        QTest::newRow("10->16 255") << 8 << "255"
                                    << "FF";
        QTest::newRow("16->2 lower case") << 9 << "ff"
                                          << "11111111";
        QTest::newRow("2->10") << 1 << "1010"
                               << "10";
        QTest::newRow("8->10") << 4 << "777"
                               << "511";
        QTest::newRow("10->2 of 0") << 6 << "0"
                                    << "0";
        QTest::newRow("10->2 of letters is 0") << 6 << "abc"
                                               << "0";
        QTest::newRow("10->8 beyond 32 bits is 0") << 7 << "2147483648"
                                                   << "0";
        QTest::newRow("2->10 accepts the digit 2") << 1 << "12"
                                                   << "4";
        QTest::newRow("16->10 G is 16") << 11 << "G"
                                        << "16";
        QTest::newRow("32 ones wrap to -1") << 1 << QString(32, '1') << "-1";
        QTest::newRow("33 ones: the 33rd weight wraps to 0") << 1 << QString(33, '1') << "-1";
        QTest::newRow("16->10 FFFFFFFF") << 11 << "FFFFFFFF"
                                         << "-1";
        QTest::newRow("blanks around are ignored") << 8 << "  255 "
                                                   << "FF";
        QTest::newRow("negative decimal to hex: two's complement") << 8 << "-1"
                                                                   << "FFFFFFFF";
    }
    void baseConversions() {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QString, result);
        QCOMPARE(ConvertBase(mode, source), result);
        QVERIFY(dialogs->asked.empty());
    }

    void baseEmptySourceMessage_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void baseEmptySourceMessage() {
        QFETCH(QString, source);
        QCOMPARE(ConvertBase(8, "255"), QStringLiteral("FF"));
        QCOMPARE(ConvertBase(0, source), QStringLiteral("FF"));
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("请输入即将转换的数字。")});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("消息"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Information);
    }

    void baseSourceIsNotFiltered() {
        QTest::keyClicks(bases->edtSource, "-Zz.9");
        QCOMPARE(bases->edtSource->text(), QStringLiteral("-Zz.9"));
    }

    void measurementInitialState() {
        QCOMPARE(measures->windowTitle(), QStringLiteral("度量转换"));
        QCOMPARE(measures->drpType->count(), 42);
        QCOMPARE(measures->drpType->currentIndex(), 0);
        QCOMPARE(measures->drpType->itemText(0), QStringLiteral("毫米 ==> 英寸"));
        QCOMPARE(measures->drpType->itemText(41), QStringLiteral("盎司 ==> 千克"));
        QCOMPARE(measures->edtNumber->text(), QStringLiteral("1"));
        QVERIFY(measures->edtResult->isReadOnly());
        measures->show();
        QCOMPARE(measures->minimumSize(), measures->maximumSize());
    }

    void measurements_data() {
        QTest::addColumn<int>("conversion");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("result");
        QTest::newRow("mm to inch") << 0 << "1"
                                    << "0.0393700787401575";
        QTest::newRow("inch to mm, exactly 25.4") << 1 << "100"
                                                  << "2540";
        QTest::newRow("nautical mile to m") << 10 << "1"
                                            << "1852";
        QTest::newRow("mu to square metres") << 24 << "3"
                                             << "2000";
        QTest::newRow("zero") << 37 << "0"
                              << "0";
        QTest::newRow("small result in E notation") << 11 << "0.001"
                                                    << "5.39956803455724E-7";
        QTest::newRow("leading point") << 16 << ".5"
                                       << "50";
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

    void measurementConversionError_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "不是有效的数字: .";
        QTest::newRow("two points") << "1.2.3"
                                    << "不是有效的数字: 1.2.3.";
        QTest::newRow("pasted letters") << "12a"
                                        << "不是有效的数字: 12a.";
    }
    void measurementConversionError() {
        QFETCH(QString, number);
        QFETCH(QString, message);
        QCOMPARE(Measure(0, "1"), QStringLiteral("0.0393700787401575"));
        QCOMPARE(Measure(0, number), QStringLiteral("0.0393700787401575"));
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("Numlet"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Critical);
    }

    void measurementKeyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and points pass, any number of points") << "1.2.3"
                                                                      << "1.2.3";
        QTest::newRow("no minus sign, no exponent, no blank") << "-1e5 2"
                                                              << "152";
    }
    void measurementKeyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        measures->edtNumber->clear();
        QTest::keyClicks(measures->edtNumber, typed);
        QCOMPARE(measures->edtNumber->text(), kept);
    }
};

QTEST_MAIN(ConvertersWindowTest)
#include "converters_window_test.moc"
