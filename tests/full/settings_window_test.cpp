// Numlet.ini as the Numlet window reads and writes it, and the window's size rules.
#include "tests/full/MainWindowFixture.h"

#include "full/TotalsMargin.h"

#include "full/DocumentEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

#include <functional>

namespace {

// The exact key order of a written Numlet.ini: firstRunUsesTheDesignAndWritesAllKeys compares the
// written keys to this list in order, so a new or moved key must be changed here too.
const QStringList kKeys = {"MainFormWindowState", "MainFormLeft", "MainFormTop", "MainFormWidth", "MainFormHeight",
                           "BgColor", "FontColor", "FontSize", "FontName", "FontStyle", "FormSkin", "Decimals",
                           "AutoCopy",
                           // The program's own, after the specified keys.
                           "ShowTotals", "SyntaxColours", "OwnColours"};

// Takes the text before the first '=' of each line; a line with no '=' comes back whole, so it
// would count as an extra key in the comparison.
QStringList keysOf(const QStringList& lines) {
    QStringList keys;
    for (const QString& line : lines) keys << line.section(QLatin1Char('='), 0, 0);
    return keys;
}

}  // namespace

// Every test builds its own TMainWindowFixture, so no two tests share a settings file or a window;
// the fixture's dialogs record each question in asked, and tests queue the answers before the
// action that asks.
class TSettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Without a settings file the window takes the design: 770 by 588 and 3 decimals. On close the
    // size is written as width + 2 and height - 5, so 770 and 588 become 772 and 583.
    void firstRunUsesTheDesignAndWritesAllKeys() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QCOMPARE(w.size(), QSize(770, 588));
        QCOMPARE(setXsws(w)->value(), 3);
        QVERIFY(chkAutoCopy(w)->isChecked());
        QVERIFY(w.close());
        QCOMPARE(keysOf(f.SettingsLines()), kKeys);
        QCOMPARE(f.SettingValue("MainFormWindowState"), QStringLiteral("wsNormal"));
        QCOMPARE(f.SettingValue("MainFormWidth"), QStringLiteral("772"));
        QCOMPARE(f.SettingValue("MainFormHeight"), QStringLiteral("583"));
        QCOMPARE(f.SettingValue("FontSize"), QStringLiteral("14"));
        QCOMPARE(f.SettingValue("FontName"), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.SettingValue("FontStyle"), QStringLiteral("1"));
        QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("000080"));
        QCOMPARE(f.SettingValue("Decimals"), QStringLiteral("3"));
        QCOMPARE(f.SettingValue("AutoCopy"), QStringLiteral("1"));
    }

    // 编辑 → 显示累计 and 语法着色: on in a file without their keys, kept after the specified keys.
    void totalsAndColoursAreKeptAfterTheSpecifiedKeys() {
        TMainWindowFixture f;
        // ShowTotals is stored off, while SyntaxColours has no key and so starts on; each command
        // flips its own state, and closing writes both flipped values.
        f.WriteSettings({QStringLiteral("[Numlet]"), QStringLiteral("ShowTotals=0")});
        numlet::TfrmMain& w = f.Open();
        QVERIFY(!w.Command("mmiShowTotals")->isChecked());
        QVERIFY(!w.findChild<TTotalsMargin*>(QStringLiteral("totalsMargin"))->Shown());
        QVERIFY(w.Command("mmiSyntaxColours")->isChecked());
        w.Command("mmiSyntaxColours")->trigger();
        QVERIFY(!w.Command("mmiSyntaxColours")->isChecked());
        w.Command("mmiShowTotals")->trigger();
        QVERIFY(w.findChild<TTotalsMargin*>(QStringLiteral("totalsMargin"))->Shown());
        w.close();
        QCOMPARE(f.SettingValue(QStringLiteral("ShowTotals")), QStringLiteral("1"));
        QCOMPARE(f.SettingValue(QStringLiteral("SyntaxColours")), QStringLiteral("0"));
    }

    // A file holding only the section line applies every default without a warning, and these
    // differ from the first run's design: 2 decimals rather than 3, and no skin.
    void sectionLineOnlyAppliesEveryDefault() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        numlet::TfrmMain& w = f.Open();
        QVERIFY(f.dialogs.asked.empty());
        QCOMPARE(setXsws(w)->value(), 2);
        QVERIFY(chkAutoCopy(w)->isChecked());
        QCOMPARE(w.size(), QSize(640, 485));  // 640 and 480 as stored: 638 (below the minimum) by 485
        QCOMPARE(retText(w)->palette().color(QPalette::Base), QColor(0xE7, 0xEF, 0xFF));
        QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xA0));
        QCOMPARE(retText(w)->font().pointSize(), 14);
        QCOMPARE(retText(w)->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(retText(w)->font().bold());
        QCOMPARE(w.CurrentSkin(), QString());
    }

    // Values set in one window are written on close and read back by a second window opened from
    // the same fixture.
    void savedValuesComeBack() {
        TMainWindowFixture f;
        {
            numlet::TfrmMain& w = f.OpenShown();
            w.resize(700, 500);
            setXsws(w)->setValue(5);
            chkAutoCopy(w)->setChecked(false);
            QFont font = retText(w)->font();
            font.setItalic(true);
            font.setUnderline(true);
            font.setPointSize(11);
            retText(w)->setFont(font);
            QVERIFY(w.close());
        }
        // FontStyle keeps one digit per style: bold, still on from the default, with italic and
        // underline gives 123.
        QCOMPARE(f.SettingValue("FontStyle"), QStringLiteral("123"));
        numlet::TfrmMain& again = f.Open();
        QVERIFY(!again.Command("mmiSave")->isEnabled());  // applying the look is no edit
        QCOMPARE(again.size(), QSize(700, 500));          // stored as width + 2 and height - 5, read back as the window
        QCOMPARE(setXsws(again)->value(), 5);
        QVERIFY(!chkAutoCopy(again)->isChecked());
        QCOMPARE(retText(again)->font().pointSize(), 11);
        QVERIFY(retText(again)->font().italic() && retText(again)->font().underline() && retText(again)->font().bold());
    }

    // Values are read literally: the window state must match its case exactly, "yes" does not tick
    // AutoCopy, and a Decimals above the range is held at 8. Each row is one line after the
    // section, and none of them raises a dialog.
    void valuesReadLiterally_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("autoCopy");
        QTest::addColumn<int>("decimals");
        QTest::newRow("lower-case wsmaximized is normal") << "MainFormWindowState=wsmaximized" << false << true << 2;
        QTest::newRow("wsMaximized") << "MainFormWindowState=wsMaximized" << true << true << 2;
        QTest::newRow("AutoCopy=yes is not ticked") << "AutoCopy=yes" << false << false << 2;
        QTest::newRow("Decimals=12 is held at 8") << "Decimals=12" << false << true << 8;
    }
    void valuesReadLiterally() {
        QFETCH(QString, line);
        QFETCH(bool, maximized);
        QFETCH(bool, autoCopy);
        QFETCH(int, decimals);
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", line});
        numlet::TfrmMain& w = f.Open();
        QVERIFY(f.dialogs.asked.empty());
        QCOMPARE(w.windowState().testFlag(Qt::WindowMaximized), maximized);
        QCOMPARE(chkAutoCopy(w)->isChecked(), autoCopy);
        QCOMPARE(setXsws(w)->value(), decimals);
    }

    // Digits 1 to 4 switch on bold, italic, underline and strike-out; an empty value clears all
    // four, even the default bold, and in 15 the 5 sets no style.
    void fontStyles_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QList<bool>>("styles");  // bold, italic, underline, strike-out
        QTest::newRow("empty") << "" << QList<bool>{false, false, false, false};
        QTest::newRow("1234") << "1234" << QList<bool>{true, true, true, true};
        QTest::newRow("15") << "15" << QList<bool>{true, false, false, false};
    }
    void fontStyles() {
        QFETCH(QString, digits);
        QFETCH(QList<bool>, styles);
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FontStyle=" + digits});
        const QFont font = retText(f.Open())->font();
        QCOMPARE((QList<bool>{font.bold(), font.italic(), font.underline(), font.strikeOut()}), styles);
    }

    // A bad value is reported and costs only its own key: the others, before and after it, are applied.
    void badValueCostsOnlyItsOwnKey_data() {
        // The rows put the bad value in different places. In the Decimals row, Decimals keeps the
        // design's 3 and the AutoCopy=0 after it still applies. In the FontStyle row, the
        // Decimals=5 after it applies. In the MainFormWidth row, the FontName after it applies.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("autoCopy");
        QTest::newRow("Decimals=abc") << QStringList{"[Numlet]", "FontName=Courier", "Decimals=abc", "AutoCopy=0"}
                                      << "Courier" << 3 << false;
        QTest::newRow("FontStyle=b") << QStringList{"[Numlet]", "FontSize=20", "FontName=Courier", "FontStyle=b",
                                                    "Decimals=5"}
                                     << "Courier" << 5 << true;
        QTest::newRow("MainFormWidth=wide")
            << QStringList{"[Numlet]", "MainFormWidth=wide", "FontName=Courier"} << "Courier" << 2 << true;
    }
    void badValueCostsOnlyItsOwnKey() {
        QFETCH(QStringList, lines);
        QFETCH(QString, fontName);
        QFETCH(int, decimals);
        QFETCH(bool, autoCopy);
        TMainWindowFixture f;
        f.WriteSettings(lines);
        numlet::TfrmMain& w = f.Open();
        // There is exactly one warning, and its text is the fixed prefix followed by details that
        // are not empty.
        QCOMPARE(f.dialogs.asked.size(), size_t(1));
        QVERIFY(f.dialogs.asked[0].text.startsWith(QStringLiteral("程序初始化配置信息失败.\r详细信息为:")));
        QVERIFY(f.dialogs.asked[0].text.size() > QStringLiteral("程序初始化配置信息失败.\r详细信息为:").size());
        QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(f.dialogs.asked[0].title, QStringLiteral("Numlet"));
        QCOMPARE(retText(w)->font().family(), fontName);
        QCOMPARE(setXsws(w)->value(), decimals);
        QCOMPARE(chkAutoCopy(w)->isChecked(), autoCopy);
    }

    // The skin chosen last time survives a bad value before it: it is applied and written back as it was.
    void aBadValueDoesNotLoseTheSkin() {
        TMainWindowFixture f;
        // FontSize=8x fails before FormSkin is read; the skin named zz is still taken as current
        // and is written back unchanged on close.
        f.WriteSettings({QStringLiteral("[Numlet]"), QStringLiteral("FontSize=8x"), QStringLiteral("FormSkin=zz")});
        numlet::TfrmMain& w = f.Open();
        QCOMPARE(w.CurrentSkin(), QStringLiteral("zz"));
        w.close();
        QCOMPARE(f.SettingValue(QStringLiteral("FormSkin")), QStringLiteral("zz"));
    }

    void cancelledCloseStillWritesTheSettings() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // After the typed 1, the queued Cancel answers the question that exiting raises, so the
        // window and its text stay; the Decimals of 6 is already in the file anyway.
        QTest::keyClicks(retText(w), QStringLiteral("1"));
        setXsws(w)->setValue(6);
        f.dialogs.buttonAnswers.push_back(QMessageBox::Cancel);
        w.Command("mmiExit")->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1"));
        QCOMPARE(f.SettingValue("Decimals"), QStringLiteral("6"));
    }

    // A change reaches the file while the window is open, so a crash or a kill does not lose it.
    void aChangedSettingIsWrittenAtOnce() {
        // Each row names a change, the key it should write and the value expected; the name labels
        // a failure.
        struct Row {
            const char* name;
            std::function<void(TMainWindowFixture&, numlet::TfrmMain&)> change;
            QString key;
            QString value;
        };
        const Row rows[] = {
            {"decimals", [](TMainWindowFixture&, numlet::TfrmMain& w) { setXsws(w)->setValue(6); }, "Decimals", "6"},
            {"auto-copy", [](TMainWindowFixture&, numlet::TfrmMain& w) { chkAutoCopy(w)->setChecked(false); },
             "AutoCopy", "0"},
            {"totals", [](TMainWindowFixture&, numlet::TfrmMain& w) { w.Command("mmiShowTotals")->trigger(); },
             "ShowTotals", "0"},
            {"background colour",
             [](TMainWindowFixture& f, numlet::TfrmMain& w) {
                 // The queued colour is what the colour dialog returns; it is stored as six hex
                 // digits with no prefix.
                 f.dialogs.colorAnswers.push_back(QColor(0x12, 0x34, 0x56));
                 w.Command("mmiBgColor")->trigger();
             },
             "BgColor", "123456"},
            {"font",
             [](TMainWindowFixture& f, numlet::TfrmMain& w) {
                 // The queued font's point size of 20 is what reaches FontSize.
                 f.dialogs.fontAnswers.push_back(QFont(QStringLiteral("DejaVu Sans"), 20));
                 w.Command("mmiFont")->trigger();
             },
             "FontSize", "20"},
        };
        // Each row starts from a fresh fixture holding Decimals=2 and FontSize=14, so the expected
        // 6 and 20 differ from what was stored; ShowTotals has no key and starts on, so one
        // trigger writes 0. The file is polled for up to 2000 ms, and no message may be shown.
        for (const Row& row : rows) {
            TMainWindowFixture f;
            f.WriteSettings({"[Numlet]", "Decimals=2", "FontSize=14"});
            numlet::TfrmMain& w = f.Open();
            row.change(f, w);
            QTRY_COMPARE_WITH_TIMEOUT(f.SettingValue(row.key), row.value, 2000);
            QVERIFY2(f.dialogs.messages().isEmpty(), row.name);
        }
    }

    // Moving or resizing writes the placement once the window has stopped, not at every step.
    void aResizeIsWrittenOnceTheWindowStops() {
        // Resizes to 800, 850 and 900 wide follow one another with a single round of events each,
        // and the file must still say 750 after every one. Once the window stops, 900 by 650 is
        // stored as 902 by 645, by the same + 2 and - 5 as on close.
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "MainFormWindowState=wsNormal", "MainFormWidth=750", "MainFormHeight=550"});
        numlet::TfrmMain& w = f.OpenShown();
        for (int width = 800; width <= 900; width += 50) {
            w.resize(width, 650);
            QCoreApplication::processEvents();
            QCOMPARE(f.SettingValue("MainFormWidth"), QStringLiteral("750"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.SettingValue("MainFormWidth"), QStringLiteral("902"), 5000);
        QCOMPARE(f.SettingValue("MainFormHeight"), QStringLiteral("645"));
    }

    // Maximizing changes only the stored state: the normal placement from the file, 800 wide at
    // left 1, is written back as it was, and a new window opened from that file starts maximized.
    void maximizedKeepsThePlacementOfAnEarlierRun() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "MainFormWindowState=wsNormal", "MainFormLeft=1", "MainFormTop=2",
                         "MainFormWidth=800", "MainFormHeight=600"});
        numlet::TfrmMain& w = f.Open();
        w.showMaximized();
        QVERIFY(w.close());
        QCOMPARE(f.SettingValue("MainFormWindowState"), QStringLiteral("wsMaximized"));
        QCOMPARE(f.SettingValue("MainFormWidth"), QStringLiteral("800"));
        QCOMPARE(f.SettingValue("MainFormLeft"), QStringLiteral("1"));
        QVERIFY(f.Open().windowState().testFlag(Qt::WindowMaximized));
    }

    void unwritableSettingsAreReportedAndClosingGoesOn() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // A folder named Numlet.ini makes writing the file fail; close() still returns true, and
        // one warning with the save-failure prefix is shown.
        QDir(f.folder.path()).mkpath(QStringLiteral("Numlet.ini"));  // a folder where the file should go
        QVERIFY(w.close());
        QCOMPARE(f.dialogs.asked.size(), size_t(1));
        QVERIFY(f.dialogs.asked[0].text.startsWith(QStringLiteral("程序配置信息保存失败.\r详细信息为:")));
        QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Warning);
    }

    // Every restart gives the same window and writes the same values, also under a window manager that would
    // show any drift at once.
    void restartsKeepTheWindowAndTheStoredValues() {
        // The + 2 and - 5 on write undo the - 2 and + 5 on read: 750 by 550 opens as 748 by 555
        // and is written back as 750 by 550, in each of three runs.
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "MainFormWindowState=wsNormal", "MainFormLeft=10", "MainFormTop=10",
                         "MainFormWidth=750", "MainFormHeight=550"});
        for (int run = 0; run < 3; ++run) {
            numlet::TfrmMain& w = f.OpenShown();
            QCOMPARE(w.size(), QSize(748, 555));
            QVERIFY(w.close());
            QCOMPARE(f.SettingValue("MainFormWidth"), QStringLiteral("750"));
            QCOMPARE(f.SettingValue("MainFormHeight"), QStringLiteral("550"));
        }
    }

    // The rows push width and height, with left and top, to the int limits, and the font size past
    // both ends: 2147483647 and 501 give 500 points, while 0 and -12 give 1.
    void hugeStoredValuesAreHeldToTheScreen_data() {
        QTest::addColumn<QString>("size");  // both MainFormWidth and MainFormHeight
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<int>("points");
        QTest::newRow("largest integers") << "2147483647"
                                          << "2147483647" << 500;
        QTest::newRow("just beyond the screen") << "5000"
                                                << "501" << 500;
        QTest::newRow("font size 0") << "640"
                                     << "0" << 1;
        QTest::newRow("negative font size") << "640"
                                            << "-12" << 1;
    }
    void hugeStoredValuesAreHeldToTheScreen() {
        QFETCH(QString, size);
        QFETCH(QString, fontSize);
        QFETCH(int, points);
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "MainFormWindowState=wsNormal", "MainFormLeft=2147483647",
                         "MainFormTop=-2147483648", "MainFormWidth=" + size, "MainFormHeight=" + size,
                         "FontSize=" + fontSize});
        numlet::TfrmMain& w = f.Open();
        QVERIFY(f.dialogs.asked.empty());
        // None of these values is reported; the window must fit inside its screen's available
        // geometry, and a failure prints its position and size.
        const QRect screen = w.screen()->availableGeometry();
        QVERIFY2(screen.contains(w.geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        QCOMPARE(retText(w)->font().pointSize(), points);
    }

    void windowNeverShrinksBelowTheMinimum() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // A resize below the minimum of 640 by 320 stops at it, and a stored 100 by 100 opens at
        // the same minimum.
        w.resize(500, 200);
        QCOMPARE(w.size(), QSize(640, 320));
        f.WriteSettings({"[Numlet]", "MainFormWidth=100", "MainFormHeight=100"});
        QCOMPARE(f.Open().size(), QSize(640, 320));
    }

    void resultBoxTakesTheWidthTheWindowGains() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        QCoreApplication::processEvents();
        // This is measured after one round of events, once the layout has settled. The gap from
        // the result box's right edge to the bottom panel's right edge must be 13, and all 100
        // pixels gained go to the result box.
        const int before = edtResult(w)->width();
        const int rightGap =
            pnlBottom(w)->width() - edtResult(w)->mapTo(pnlBottom(w), QPoint(edtResult(w)->width(), 0)).x();
        w.resize(w.width() + 100, w.height());
        QCoreApplication::processEvents();
        QCOMPARE(edtResult(w)->width(), before + 100);
        QCOMPARE(rightGap, 13);
    }

    // On a dark desktop the first start uses light text of the design's hues; a stored colour still wins.
    void darkDesktopGetsReadableDesignColours() {
        // The application palette is swapped for a dark one and set back at the end, so later
        // tests see the original.
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x34));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        QApplication::setPalette(dark);
        {
            TMainWindowFixture f;
            numlet::TfrmMain& w = f.Open();
            // Each widget's text must be light, with a lightness of at least 160, and the editor's
            // text keeps more blue than red; with a FontColor stored, that exact colour is used
            // instead.
            for (QWidget* widget : std::initializer_list<QWidget*>{retText(w), pnlCalcTypeLabel(w), setXsws(w)})
                QVERIFY2(widget->palette().color(QPalette::Text).lightness() >= 160, qPrintable(widget->objectName()));
            QVERIFY(retText(w)->palette().color(QPalette::Text).blue() >
                    retText(w)->palette().color(QPalette::Text).red());
        }
        {
            TMainWindowFixture f;
            f.WriteSettings({QStringLiteral("[Numlet]"), QStringLiteral("FontColor=000080")});
            numlet::TfrmMain& w = f.Open();
            QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0, 0, 0x80));
        }
        QApplication::setPalette(before);
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TSettingsWindowTest)
#include "settings_window_test.moc"
