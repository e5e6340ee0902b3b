// NumletS.ini through the window: design values, defaults of missing keys, placement, limits and failures.
#include <algorithm>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "common/Contrast.h"
#include "common/gui/SettingsApply.h"
#include "tests/simple/WindowFixture.h"

namespace {

// The exact keys, in the order the window writes them under [NumletS]; the first-start test
// compares the file's key list to this, so a key added, dropped or moved in the writer fails it.
const QStringList kKeysInOrder = {"MainFormWindowState",
                                  "MainFormLeft",
                                  "MainFormTop",
                                  "MainFormWidth",
                                  "MainFormHeight",
                                  "BgColor",
                                  "FontColor",
                                  "FontSize",
                                  "FontName",
                                  "FontStyle",
                                  "Decimals",
                                  "ClearInputAndResult",
                                  "AutoAdd",
                                  "AutoCopy",
                                  "FiltrateComma",
                                  "KeepSpace",
                                  "KeepHistory"};

// The keys list keeps file order and any repeats. The values map keeps only the last value seen
// for a repeated key.
struct TIniContent {
    QStringList keys;
    QMap<QString, QString> values;
};

// The keys of section [NumletS], in file order.
TIniContent ReadIni(const QString& path) {
    // If the file cannot be opened, this returns empty content, so later comparisons fail instead
    // of crashing.
    TIniContent ini;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ini;
    bool inSection = false;
    // Lines are split only on '\n'; trimmed() then drops the '\r' of CRLF lines and any
    // surrounding blanks.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Bytes are decoded as Latin-1, which is enough for the ASCII keys and values checked
        // here.
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every header line resets the flag, so only lines between "[NumletS]" and the next
            // header are read.
            inSection = line == QLatin1String("[NumletS]");
        } else if (inSection && line.contains(QLatin1Char('='))) {
            // The key is the text before the first '=' and the value is everything after it. For
            // example, "a=b=c" gives key "a" and value "b=c". Blanks around '=' stay part of the
            // key or value.
            const QString key = line.section(QLatin1Char('='), 0, 0);
            ini.keys << key;
            ini.values[key] = line.section(QLatin1Char('='), 1);
        }
    }
    return ini;
}

// Order is ClearInputAndResult, AutoAdd, AutoCopy, FiltrateComma, KeepSpace; the bool list
// literals in the tests follow this order.
QList<bool> Options(const numlets::TfrmMain& w) {
    return {chkClearInputAndResult(w)->isChecked(), chkAutoAdd(w)->isChecked(), chkAutoCopy(w)->isChecked(),
            chkFiltrateComma(w)->isChecked(), chkKeepSpace(w)->isChecked()};
}

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fixture;

private slots:
    // Qt Test calls init() before every test slot, so each test starts with a new fixture and its
    // own settings file.
    void init() { fixture = std::make_unique<TWindowFixture>(); }

    void firstStart_designValuesThenAllSixteenKeys() {
        // No settings file is written first, so every value comes from the design.
        numlets::TfrmMain& w = fixture->Open();
        QCOMPARE(w.size(), QSize(420, 640));
        // The design place, unless the screen is too narrow for it: then the window is moved onto it.
        const QRect screen = w.screen()->availableGeometry();
        // The expected x is 650 unless the screen is too narrow. For example, with a frame 430
        // wide on a screen whose available area ends at x 1023, it is min(650, 1024 - 430) = 594.
        QCOMPARE(w.pos(), QPoint(std::min(650, screen.right() + 1 - w.frameGeometry().width()), 151));
        QCOMPARE(Options(w), (QList<bool>{false, true, true, false, false}));
        QCOMPARE(setXsws(w)->value(), 2);
        QCOMPARE(w.HistoryBgColor(), QColor(Qt::white));
        QCOMPARE(w.HistoryFontColor(), QColor(0x80, 0, 0));
        QCOMPARE(w.windowTitle(), QStringLiteral("Numlet v6.9 简易版"));
        // A missing file is a normal first start and raises no dialog.
        QVERIFY(fixture->dialogs.asked.empty());

        // Closing writes the file. The size 420 x 640 is stored as 422 and 635, following the
        // width + 2 and height - 5 rule tested below.
        QVERIFY(w.close());
        const TIniContent ini = ReadIni(fixture->SettingsPath());
        QCOMPARE(ini.keys, kKeysInOrder);
        QCOMPARE(ini.values["MainFormWindowState"], QStringLiteral("wsNormal"));
        QCOMPARE(ini.values["MainFormWidth"], QStringLiteral("422"));
        QCOMPARE(ini.values["MainFormHeight"], QStringLiteral("635"));
        // Colours are stored as six hex digits RRGGBB without '#', and options as 0 or 1.
        QCOMPARE(ini.values["BgColor"], QStringLiteral("FFFFFF"));
        QCOMPARE(ini.values["FontColor"], QStringLiteral("800000"));
        QCOMPARE(ini.values["Decimals"], QStringLiteral("2"));
        QCOMPARE(ini.values["ClearInputAndResult"], QStringLiteral("0"));
        QCOMPARE(ini.values["AutoAdd"], QStringLiteral("1"));
        QCOMPARE(ini.values["KeepSpace"], QStringLiteral("0"));
    }

    void sectionWithoutKeys_appliesEveryDefaultAndTicksAllFiveOptions() {
        // A section with no keys gives defaults that differ from the first start: all options
        // ticked, 640 x 480 stored, placed at 10,10.
        fixture->WriteSettings({"[NumletS]"});
        numlets::TfrmMain& w = fixture->Open();
        QCOMPARE(Options(w), (QList<bool>{true, true, true, true, true}));
        // Reading back applies width - 2 and height + 5: 640 - 2 = 638 and 480 + 5 = 485.
        QCOMPARE(w.geometry().size(), QSize(638, 485));  // 640 and 480 as stored, read back as a window
        QCOMPARE(w.pos(), QPoint(10, 10));
        QCOMPARE(w.HistoryBgColor(), QColor(0xE7, 0xEF, 0xFF));
        QCOMPARE(w.HistoryFontColor(), QColor(0, 0, 0xA0));
        QCOMPARE(memHistory(w)->font().pointSize(), 14);
        QCOMPARE(memHistory(w)->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(memHistory(w)->font().bold());
        QVERIFY(fixture->dialogs.asked.empty());
    }

    // Stored as width + 2 and height - 5, read back as the window that wrote them: restarts do not drift.
    void placementRoundTrip_storesWidthPlus2AndHeightMinus5() {
        numlets::TfrmMain& first = fixture->Open();
        // 500 x 500 is stored as 502 and 495, and read back as 502 - 2 = 500 and 495 + 5 = 500.
        first.resize(500, 500);
        first.move(30, 40);
        QVERIFY(first.close());
        // Each pass reopens and closes, rewriting the file. Any mismatch between the stored and
        // read-back conversions would add a few pixels per pass and break the fixed expected
        // values.
        for (int run = 0; run < 3; ++run) {
            const TIniContent ini = ReadIni(fixture->SettingsPath());
            QCOMPARE(ini.values["MainFormWidth"], QStringLiteral("502"));
            QCOMPARE(ini.values["MainFormHeight"], QStringLiteral("495"));
            numlets::TfrmMain& again = fixture->Open();
            QCOMPARE(again.size(), QSize(500, 500));
            QCOMPARE(again.pos(), QPoint(30, 40));
            QVERIFY(again.close());
        }
    }

    void storedValuesAreHeldWithinLimits_data() {
        // Each row stores one line; every other key takes its missing-key default: Decimals 2,
        // size 638 x 485.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QSize>("size");
        // Decimals is held between 0 and 8. A stored width of 100 (window width 98) is raised to
        // 377, and a stored height of 10 is raised to 400.
        QTest::newRow("Decimals 12 gives 8") << "Decimals=12" << 8 << QSize(638, 485);
        QTest::newRow("Decimals -3 gives 0") << "Decimals=-3" << 0 << QSize(638, 485);
        QTest::newRow("width 100 gives 377") << "MainFormWidth=100" << 2 << QSize(377, 485);
        QTest::newRow("height 10 gives 400") << "MainFormHeight=10" << 2 << QSize(638, 400);
    }
    void storedValuesAreHeldWithinLimits() {
        QFETCH(QString, line);
        QFETCH(int, decimals);
        QFETCH(QSize, size);
        // Only the one line under test is written, so only its key differs from the defaults.
        fixture->WriteSettings({"[NumletS]", line});
        numlets::TfrmMain& w = fixture->Open();
        QCOMPARE(setXsws(w)->value(), decimals);
        QCOMPARE(w.size(), size);
    }

    void hugeStoredValuesAreHeldToTheScreen() {
        // The extreme int values test overflow in the read-back conversions, for example
        // 2147483647 - 2 or + 5.
        fixture->WriteSettings({"[NumletS]", "MainFormWindowState=wsNormal", "MainFormLeft=2147483647",
                                "MainFormTop=-2147483648", "MainFormWidth=2147483647", "MainFormHeight=2147483647",
                                "FontSize=2147483647"});
        numlets::TfrmMain& w = fixture->Open();
        // Out-of-range numbers are limits, not bad values, so no warning appears.
        QVERIFY(fixture->dialogs.asked.empty());
        const QRect screen = w.screen()->availableGeometry();
        // The window is shrunk and moved to exactly fill the available screen area, and the font
        // size stops at 500.
        QCOMPARE(w.geometry(), screen);
        QCOMPARE(memHistory(w)->font().pointSize(), 500);

        fixture->WriteSettings({"[NumletS]", "MainFormWindowState=wsNormal", "MainFormLeft=5000", "MainFormTop=-70",
                                "MainFormWidth=402", "MainFormHeight=395", "FontSize=0"});
        numlets::TfrmMain& moved = fixture->Open();
        QCOMPARE(moved.geometry(), QRect(screen.right() + 1 - 400, screen.top(), 400, 400));
        // A font size of 0 is raised to the lowest allowed size, 1.
        QCOMPARE(memHistory(moved)->font().pointSize(), 1);
    }

    void savedOptionsAndHistoryLookComeBack() {
        numlets::TfrmMain& first = fixture->Open();
        chkClearInputAndResult(first)->setChecked(true);
        chkAutoCopy(first)->setChecked(false);
        chkKeepSpace(first)->setChecked(true);
        setXsws(first)->setValue(5);
        // The first argument is the history background and the second its text colour, as the
        // BgColor check below shows.
        first.SetHistoryColors(QColor(0x12, 0x34, 0x56), QColor(0xAB, 0xCD, 0xEF));
        QFont font(QStringLiteral("DejaVu Serif"), 11);
        font.setItalic(true);
        font.setUnderline(true);
        memHistory(first)->setFont(font);
        QVERIFY(first.close());
        const TIniContent ini = ReadIni(fixture->SettingsPath());
        QCOMPARE(ini.values["BgColor"], QStringLiteral("123456"));
        // One number holds the font's italic, underline and bold flags; the read-back below checks
        // all three.
        QCOMPARE(ini.values["FontStyle"], QStringLiteral("23"));

        numlets::TfrmMain& second = fixture->Open();
        // The ticks set above plus the first-start defaults of the other two: AutoAdd ticked,
        // FiltrateComma unticked.
        QCOMPARE(Options(second), (QList<bool>{true, true, false, false, true}));
        QCOMPARE(setXsws(second)->value(), 5);
        QCOMPARE(second.HistoryBgColor(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(second.HistoryFontColor(), QColor(0xAB, 0xCD, 0xEF));
        QCOMPARE(memHistory(second)->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(memHistory(second)->font().pointSize(), 11);
        QVERIFY(memHistory(second)->font().italic() && memHistory(second)->font().underline());
        QVERIFY(!memHistory(second)->font().bold());
    }

    // The history's colours from the file are kept as they are, and saved so; the text is drawn in a colour that
    // reads on the background (maroon on a dark background would not).
    void historyTextReadsOnAnyBackground() {
        // A dark background with the first-start maroon text.
        fixture->WriteSettings({"[NumletS]", "BgColor=1E2228", "FontColor=800000"});
        numlets::TfrmMain& w = fixture->Open();
        QCOMPARE(w.HistoryBgColor(), QColor(0x1E, 0x22, 0x28));
        // The stored colours stay as read; only the palette used for drawing is adjusted.
        QCOMPARE(w.HistoryFontColor(), QColor(0x80, 0, 0));
        const QColor drawn = memHistory(w)->palette().color(QPalette::Text);
        QCOMPARE(memHistory(w)->palette().color(QPalette::Base), QColor(0x1E, 0x22, 0x28));
        // The drawn text colour must reach the minimum contrast against the background; its name
        // is printed if it does not.
        QVERIFY2(ContrastRatio(ToRgb(drawn), {0x1E, 0x22, 0x28}) >= kMinTextContrast, qPrintable(drawn.name()));
        // hslHue() is -1 for greys, so 0 means the adjusted colour is still a chromatic red, not
        // black or white.
        QCOMPARE(drawn.hslHue(), 0);  // still a red
        QVERIFY(w.close());
        // The adjusted colour is never saved; the file keeps what it was given.
        QCOMPARE(ReadIni(fixture->SettingsPath()).values["FontColor"], QStringLiteral("800000"));
    }

    // A bad value keeps only its own key at the design value: the keys after it are read as usual.
    void badValue_warnsAndCostsOnlyItsOwnKey() {
        // "abc" cannot be read as a number. The keys before and after it are valid.
        fixture->WriteSettings({"[NumletS]", "FontSize=11", "Decimals=abc", "ClearInputAndResult=1", "AutoAdd=0"});
        numlets::TfrmMain& w = fixture->Open();
        QCOMPARE(memHistory(w)->font().pointSize(), 11);
        QCOMPARE(setXsws(w)->value(), 2);
        // ClearInputAndResult=1 and AutoAdd=0 are read after the bad key. The other three options
        // take the empty-section default, ticked.
        QCOMPARE(Options(w), (QList<bool>{true, false, true, true, true}));
        // Opening with a bad value warns once.
        QCOMPARE(fixture->dialogs.asked.size(), size_t(1));
        const auto& asked = fixture->dialogs.asked.front();
        QVERIFY2(asked.text.startsWith(QStringLiteral("程序初始化配置信息失败.\r详细信息为:")), qPrintable(asked.text));
        // Some detail text must follow the fixed prefix.
        QVERIFY(asked.text.size() > QStringLiteral("程序初始化配置信息失败.\r详细信息为:").size());
        QCOMPARE(asked.title, QStringLiteral("Numlet"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
    }

    void maximised_opensMaximisedAndKeepsTheEarlierPlacement() {
        // Width 503 and height 604 are the placement to restore when the window is no longer
        // maximised.
        fixture->WriteSettings({"[NumletS]", "MainFormWindowState=wsMaximized", "MainFormLeft=1", "MainFormTop=2",
                                "MainFormWidth=503", "MainFormHeight=604"});
        numlets::TfrmMain& w = fixture->Open();
        QVERIFY(w.isMaximized());
        QVERIFY(w.close());
        const TIniContent ini = ReadIni(fixture->SettingsPath());
        QCOMPARE(ini.values["MainFormWindowState"], QStringLiteral("wsMaximized"));
        // The saved numbers equal the ones read, not the maximised geometry. So 503 read as 501 is
        // written again as 501 + 2.
        QCOMPARE(ini.values["MainFormWidth"], QStringLiteral("503"));
        QCOMPARE(ini.values["MainFormHeight"], QStringLiteral("604"));
        QCOMPARE(ini.values["MainFormLeft"], QStringLiteral("1"));
    }

    void lowerCaseMaximisedCountsAsNormal() {
        // The state is compared case-sensitively, so only "wsMaximized" maximises.
        fixture->WriteSettings({"[NumletS]", "MainFormWindowState=wsmaximized"});
        QVERIFY(!fixture->Open().isMaximized());
    }

    // Read from the file beside a program whose folder is read-only and written to the user's own file:
    // what was read, the maximised state's earlier placement included, reaches the file written.
    void settingsReadFromOneFileAreWrittenToTheOther() {
        fixture->WriteSettings({"[NumletS]", "MainFormWindowState=wsMaximized", "MainFormLeft=1", "MainFormTop=2",
                                "MainFormWidth=503", "MainFormHeight=604", "Decimals=7"});
        // The file's bytes are kept so that the end of the test can prove it was never written.
        QFile besideFile(fixture->SettingsPath());
        QVERIFY(besideFile.open(QIODevice::ReadOnly));
        const QByteArray beside = besideFile.readAll();
        besideFile.close();
        const QString own = fixture->folder.filePath(QStringLiteral("config/NumletS.ini"));
        // The config folder has to exist, because the writer does not create folders, as the
        // unwritable-settings test shows.
        QVERIFY(QDir().mkpath(fixture->folder.filePath(QStringLiteral("config"))));
        // The window is built directly with separate read and write paths instead of through
        // Open().
        fixture->window = std::make_unique<numlets::TfrmMain>(
            fixture->dialogs, fixture->shell, TSettingsLocation(fixture->SettingsPath(), own), fixture->folder.path());
        numlets::TfrmMain& w = *fixture->window;
        QCOMPARE(setXsws(w)->value(), 7);
        QVERIFY(w.close());
        QVERIFY(fixture->dialogs.asked.empty());
        const TIniContent ini = ReadIni(own);
        // The written file has every key, including those taken from the maximised state's earlier
        // placement.
        QCOMPARE(ini.keys.size(), kKeysInOrder.size());
        QCOMPARE(ini.values["Decimals"], QStringLiteral("7"));
        QCOMPARE(ini.values["MainFormWidth"], QStringLiteral("503"));
        QVERIFY(besideFile.open(QIODevice::ReadOnly));
        QCOMPARE(besideFile.readAll(), beside);
    }

    // A change reaches the file while the window is open, so a crash or a kill does not lose it; the window's
    // placement once it has stopped moving.
    void changedSettingsAreWrittenWhileTheWindowIsOpen() {
        fixture->WriteSettings({"[NumletS]", "Decimals=2", "AutoAdd=1", "KeepSpace=1"});
        numlets::TfrmMain& w = fixture->Open();
        // Reads the raw file and returns the trimmed text after the first line starting with
        // "key=". Sections are ignored. It returns an empty string if the file cannot be opened or
        // the key is missing.
        const auto value = [this](const QString& key) {
            QFile file(fixture->SettingsPath());
            if (!file.open(QIODevice::ReadOnly)) return QString();
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith(key.toUtf8() + '=')) return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
            return QString();
        };
        setXsws(w)->setValue(5);
        // QTRY polls up to 2000 ms, so the write may happen after a delay but must come without
        // closing the window.
        QTRY_COMPARE_WITH_TIMEOUT(value("Decimals"), QStringLiteral("5"), 2000);
        chkAutoAdd(w)->setChecked(false);
        QTRY_COMPARE_WITH_TIMEOUT(value("AutoAdd"), QStringLiteral("0"), 2000);
        // The queued answer is what the font dialog returns when btnFontClick() opens it.
        fixture->dialogs.fontAnswers.push_back(QFont(QStringLiteral("DejaVu Sans"), 17));
        w.btnFontClick();
        QTRY_COMPARE_WITH_TIMEOUT(value("FontSize"), QStringLiteral("17"), 2000);
        w.show();  // a hidden window is resized without events
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(500, 600);
        QCoreApplication::processEvents();
        // The new size must not be written at once: placement is saved only after the window stops
        // moving, so an immediate match would show it is written on every move.
        QVERIFY(value("MainFormWidth") != QStringLiteral("502"));
        // 500 wide is saved as 502.
        QTRY_COMPARE_WITH_TIMEOUT(value("MainFormWidth"), QStringLiteral("502"), 5000);
        QVERIFY(fixture->dialogs.messages().isEmpty());
    }

    void unwritableSettings_warnsAndStillCloses() {
        // The folder does not exist, so saving must fail.
        const QString path = fixture->folder.filePath(QStringLiteral("missing-folder/NumletS.ini"));
        numlets::TfrmMain& w = fixture->Open(path);
        // A failed save still lets the window close.
        QVERIFY(w.close());
        QCOMPARE(fixture->dialogs.asked.size(), size_t(1));
        QVERIFY(fixture->dialogs.asked.front().text.startsWith(QStringLiteral("程序配置信息保存失败.\r详细信息为:")));
        QCOMPARE(fixture->dialogs.asked.front().icon, QMessageBox::Warning);
        // The writer creates neither the folder nor the file.
        QVERIFY(!QFile::exists(path));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
