// The skins menu of the Numlet window: built from the Skin folder beside the program, the chosen skin applied
// to the whole program, ticked and remembered in Numlet.ini.
#include "tests/full/MainWindowFixture.h"

#include "common/Contrast.h"
#include "common/gui/SettingsApply.h"
#include "full/DocumentEdit.h"
#include "full/SkinData.h"
#include "full/core/SkinDocumentColours.h"
#include "tools/ui/LongTextView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A skin whose style sheet says which file it came from.
QByteArray SheetFor(const QString& name) {
    return "/* " + name.toUtf8() + " */ QMainWindow { background: #EEEEEE; }\n";
}

void WriteSkin(const TMainWindowFixture& f, const QString& relative, const QByteArray& text) {
    const QString path = f.PathOf(QStringLiteral("Skin/") + relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void WriteSkins(const TMainWindowFixture& f, const QStringList& names) {
    for (const QString& name : names) WriteSkin(f, name, SheetFor(name));
}

QStringList Captions(const numlet::TfrmMain& w) {
    QStringList captions;
    for (const QAction* item : mmiSkins(w)->actions()) captions << item->text();
    return captions;
}

QStringList Ticked(const numlet::TfrmMain& w) {
    QStringList ticked;
    for (const QAction* item : mmiSkins(w)->actions())
        if (item->isChecked()) ticked << item->text();
    return ticked;
}

QAction* Item(const numlet::TfrmMain& w, const QString& caption) {
    for (QAction* item : mmiSkins(w)->actions())
        if (item->text() == caption) return item;
    qFatal("no skin item %s", qPrintable(caption));
}

// The skin now applied to the program, by the name its sheet carries; empty for the standard look.
QString AppliedSkin() {
    QString sheet = qApp->styleSheet();
    if (!sheet.startsWith(QStringLiteral("/* "))) return sheet;
    return sheet.mid(3, sheet.indexOf(QStringLiteral(" */")) - 3);
}

QStringList ShippedSkins() {
    return QDir(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins")).entryList({QStringLiteral("*.skn")}, QDir::Files);
}

// A shipped skin under another name in the fixture's Skin folder, with the pictures the skins share.
void CopyShippedSkin(const TMainWindowFixture& f, const QString& name, const QString& copy) {
    const QDir shipped(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins"));
    QVERIFY(QDir().mkpath(f.PathOf("Skin")));
    QVERIFY(QFile::copy(shipped.filePath(name), f.PathOf("Skin/" + copy)));
    for (const QString& picture : shipped.entryList({QStringLiteral("*.svg")}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(picture), f.PathOf("Skin/" + picture)));
}

enum class TMark { None, Symmetric, Tick };

// The shape of what ticking changed: the box around the pixels that differ between the two renderings, and in
// it, how much the ticked rendering differs from itself turned half round. A dot or a filled square looks the
// same turned round; a tick does not.
TMark MarkShape(const QImage& on, const QImage& off) {
    const QImage a = on.convertToFormat(QImage::Format_RGB32), b = off.convertToFormat(QImage::Format_RGB32);
    QRect changed;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    if (changed.width() < 5 || changed.height() < 5) return TMark::None;
    int uneven = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = a.pixel(changed.left() + changed.right() - x, changed.top() + changed.bottom() - y);
            if (std::abs(qGray(p) - qGray(q)) > 60) ++uneven;
        }
    return uneven * 10 >= changed.width() * changed.height() ? TMark::Tick : TMark::Symmetric;
}

}  // namespace

class TSkinsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { qApp->setStyleSheet(QString()); }
    void cleanup() { qApp->setStyleSheet(QString()); }

    void menuFromTheSkinFolder() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"Green.SKN", "a.skn", "blue.skn", "notes.txt"});
        numlet::TfrmMain& w = f.Open();
        QCOMPARE(Captions(w), (QStringList{"blue(&B)", "green(&C)"}));
        QVERIFY(mmiSkins(w)->isEnabled());
        QCOMPARE(AppliedSkin(), QString());  // a settings file without a key applies none
        Item(w, "green(&C)")->trigger();
        QCOMPARE(AppliedSkin(), QStringLiteral("Green.SKN"));  // opened by its name on disk
        QCOMPARE(Ticked(w), QStringList{"green(&C)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("gr"));
    }

    void subfoldersAreListedByFullPath() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"zz/aa.skn", "bb/zz.skn", "mm.skn", ".hidden/hh.skn"});
        numlet::TfrmMain& w = f.Open();
        QCOMPARE(Captions(w), (QStringList{"hh(&A)", "zz(&B)", "mm(&C)", "aa(&D)"}));
    }

    void noSkinFolderLeavesTheMenuEmpty() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QVERIFY(mmiSkins(w)->actions().isEmpty());
        QCOMPARE(AppliedSkin(), QString());
        QVERIFY(f.dialogs.asked.empty());
    }

    void firstStartAppliesTheFirstSkin() {
        TMainWindowFixture f;
        WriteSkins(f, {"green.skn", "blue.skn"});
        numlet::TfrmMain& w = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(Ticked(w), QStringList{"blue(&A)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
    }

    // Items sharing the first two characters keep their ticks; others lose theirs.
    void ticksFollowTheTwoCharacterKey() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"blue1.skn", "blue2.skn", "green.skn"});
        numlet::TfrmMain& w = f.Open();
        Item(w, "blue1(&A)")->trigger();
        QCOMPARE(Ticked(w), QStringList{"blue1(&A)"});
        Item(w, "blue2(&B)")->trigger();
        QCOMPARE(Ticked(w), (QStringList{"blue1(&A)", "blue2(&B)"}));
        QCOMPARE(AppliedSkin(), QStringLiteral("blue2.skn"));
        Item(w, "blue2(&B)")->trigger();  // choosing the ticked skin again keeps its tick
        QCOMPARE(Ticked(w), (QStringList{"blue1(&A)", "blue2(&B)"}));
        Item(w, "green(&C)")->trigger();
        QCOMPARE(Ticked(w), QStringList{"green(&C)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("gr"));
    }

    void startUpClicksEveryItemWithTheStoredKey() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FormSkin=bl"});
        WriteSkins(f, {"blue1.skn", "blue2.skn", "green.skn"});
        numlet::TfrmMain& w = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue2.skn"));
        QCOMPARE(Ticked(w), (QStringList{"blue1(&A)", "blue2(&B)"}));
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
    }

    void chosenSkinIsStoredAndAppliedAtTheNextStart() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"blue.skn", "green.skn"});
        {
            numlet::TfrmMain& w = f.Open();
            Item(w, "green(&B)")->trigger();
            QVERIFY(w.close());
        }
        QCOMPARE(f.SettingValue("FormSkin"), QStringLiteral("gr"));
        qApp->setStyleSheet(QString());
        numlet::TfrmMain& again = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("green.skn"));
        QCOMPARE(Ticked(again), QStringList{"green(&B)"});
    }

    void unknownKeyAppliesNothingAndIsWrittenBack() {
        for (const QString& key : {QStringLiteral("zz"), QStringLiteral("b"), QStringLiteral("bl ue")}) {
            TMainWindowFixture f;
            f.WriteSettings({"[Numlet]", "FormSkin=" + key});
            WriteSkins(f, {"blue.skn"});
            numlet::TfrmMain& w = f.Open();
            QCOMPARE(AppliedSkin(), QString());
            QVERIFY(Ticked(w).isEmpty());
            QVERIFY(w.close());
            QCOMPARE(f.SettingValue("FormSkin"), key);
        }
    }

    void aSkinFileThatHasGoneDoesNothing() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FormSkin=bl"});
        WriteSkins(f, {"blue.skn", "green.skn"});
        numlet::TfrmMain& w = f.Open();
        QVERIFY(QFile::remove(f.PathOf("Skin/green.skn")));
        Item(w, "green(&B)")->trigger();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(Ticked(w), QStringList{"blue(&A)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
        QVERIFY(f.dialogs.asked.empty());
    }

    // The windowing library would apply a broken sheet silently; such a file is refused with a message.
    void aBrokenSkinIsRefusedAndTheLookStays() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FormSkin=bl"});
        WriteSkins(f, {"blue.skn"});
        WriteSkin(f, "broken.skn", "QMainWindow { background: red;\n");
        WriteSkin(f, "binary.skn", QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));
        numlet::TfrmMain& w = f.Open();
        Item(w, "broken(&C)")->trigger();
        Item(w, "binary(&A)")->trigger();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(Ticked(w), QStringList{"blue(&B)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
        QCOMPARE(f.dialogs.messages(),
                 (QStringList{"界面文件无效,界面保持不变.\r详细信息为:" + f.PathOf("Skin/broken.skn") +
                                  " 不是有效的样式表: 第 1 行: 缺少与 \"{\" 配对的 \"}\"",
                              "界面文件无效,界面保持不变.\r详细信息为:" + f.PathOf("Skin/binary.skn") +
                                  " 不是有效的样式表: 第 1 行: 不是有效的 UTF-8 文本"}));
        QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(f.dialogs.asked[0].title, QStringLiteral("Numlet"));
    }

    // A name that is not UTF-8 (the GBK bytes of "绿色") is shown as the system decodes it and applied by its
    // own bytes.
    void aSkinNamedInAnotherCodePageApplies() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        QVERIFY(QDir().mkpath(f.PathOf("Skin")));
        const QByteArray name("\xC2\xCC\xC9\xAB.skn");
        const QByteArray path = QFile::encodeName(f.PathOf("Skin")) + "/" + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray sheet = SheetFor(QStringLiteral("gbk"));
        QCOMPARE(::write(fd, sheet.constData(), size_t(sheet.size())), ssize_t(sheet.size()));
        ::close(fd);
        numlet::TfrmMain& w = f.Open();
        const QString caption = QFile::decodeName("\xC2\xCC\xC9\xAB") + QStringLiteral("(&A)");
        QCOMPARE(Captions(w), QStringList{caption});
        Item(w, caption)->trigger();
        QVERIFY(f.dialogs.asked.empty());
        QCOMPARE(AppliedSkin(), QStringLiteral("gbk"));
        QCOMPARE(Ticked(w), QStringList{caption});
    }

    // A folder "skin" (or "SKIN") is the skin folder on a file system that tells case apart.
    void theSkinFolderIsFoundInAnyCase() {
        for (const QString& folder : {QStringLiteral("skin"), QStringLiteral("SKIN")}) {
            qApp->setStyleSheet(QString());
            TMainWindowFixture f;
            QVERIFY(QDir().mkpath(f.PathOf(folder + "/sub")));
            QFile file(f.PathOf(folder + "/sub/blue.skn"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(SheetFor("blue.skn"));
            file.close();
            numlet::TfrmMain& w = f.Open();
            QCOMPARE(Captions(w), QStringList{"blue(&A)"});
            QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));  // the first start applies it
        }
    }

    // A sheet far larger than any skin is refused, with the warning of a malformed one, before it is read.
    void aHugeSkinIsRefusedBeforeItIsRead() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FormSkin=bl"});
        WriteSkins(f, {"blue.skn"});
        QByteArray huge;
        for (int i = 0; huge.size() <= 256 * 1024; ++i)
            huge += "QLabel#l" + QByteArray::number(i) + " { color: red; }\n";
        WriteSkin(f, "huge.skn", huge);
        numlet::TfrmMain& w = f.Open();
        Item(w, "huge(&B)")->trigger();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(Ticked(w), QStringList{"blue(&A)"});
        QCOMPARE(f.dialogs.messages(), QStringList{"界面文件无效,界面保持不变.\r详细信息为:文件“" +
                                                   f.PathOf("Skin/huge.skn") + "”太大（超过 256 KB），没有读取。"});
        QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Warning);
    }

    // url(...) may name only regular image files inside the skin folder; anything else (a FIFO, a file outside,
    // a link that leads outside, a text file) refuses the skin at once and the look stays.
    void skinsNameOnlyImagesInsideTheirFolder_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "pipe.png"
                              << "“%1/pipe.png”不是普通文件，无法打开。";
        QTest::newRow("outside") << "/etc/passwd"
                                 << "不在界面文件夹中";
        QTest::newRow("up and out") << "../Numlet.ini"
                                    << "不在界面文件夹中";
        QTest::newRow("link out") << "link.png"
                                  << "不在界面文件夹中";
        QTest::newRow("missing") << "none.png"
                                 << "不存在";
        QTest::newRow("not an image") << "notes.png"
                                      << "不是图片";
    }
    void skinsNameOnlyImagesInsideTheirFolder() {
        QFETCH(QString, url);
        QFETCH(QString, reason);
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]", "FormSkin=bl"});
        WriteSkins(f, {"blue.skn"});
        const QString skin = QFileInfo(f.PathOf("Skin")).canonicalFilePath();
        QCOMPARE(::mkfifo(QFile::encodeName(skin + "/pipe.png").constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), skin + "/link.png"));
        WriteSkin(f, "notes.png", "not an image");
        WriteSkin(f, "hostile.skn", "/* hostile */ QPushButton { image: url(\"" + url.toUtf8() + "\"); }\n");
        numlet::TfrmMain& w = f.Open();
        Item(w, "hostile(&B)")->trigger();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(f.dialogs.messages().size(), 1);
        const QString expected = reason.contains("%1") ? reason.arg(skin) : reason;
        QVERIFY2(f.dialogs.messages()[0].endsWith(expected), qPrintable(f.dialogs.messages()[0]));
        QVERIFY(f.dialogs.messages()[0].startsWith(QStringLiteral("界面文件无效,界面保持不变.\r详细信息为:")));
    }

    // An image inside the folder is read once, when the skin is chosen: the sheet names a private copy of it,
    // so drawing never opens the skin's own files again.
    void aSkinImageIsReadOnceIntoAPrivateCopy() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(QDir().mkpath(f.PathOf("Skin/img")));
        QVERIFY(image.save(f.PathOf("Skin/img/dot.png")));
        WriteSkin(
            f, "dots.skn",
            "/* dots */ QPushButton { image: url(img/dot.png); }\nQLabel { border-image: URL( 'img/dot.png' ); }\n");
        numlet::TfrmMain& w = f.Open();
        Item(w, "dots(&A)")->trigger();
        QVERIFY(f.dialogs.asked.empty());
        QCOMPARE(AppliedSkin(), QStringLiteral("dots"));
        const QString sheet = qApp->styleSheet();
        QVERIFY(!sheet.contains(QStringLiteral("img/dot.png")));
        const QRegularExpression named(QStringLiteral("url\\(\"([^\"]+)\"\\)"));
        QStringList copies;
        for (auto it = named.globalMatch(sheet); it.hasNext();) copies << it.next().captured(1);
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies[0], copies[1]);
        QVERIFY(!copies[0].startsWith(QFileInfo(f.PathOf("Skin")).canonicalFilePath()));
        QCOMPARE(QImage(copies[0]).pixelColor(1, 1), QColor(Qt::red));
    }

    // A user's own colours (here from a file written before the choice was recorded, so told by differing from
    // the design's) stay in force under every shipped skin and are written back as chosen; what is drawn reads.
    void shippedSkinsKeepTheUsersOwnColours() {
        const QStringList names = ShippedSkins();
        for (int i = 0; i < names.size(); ++i) {
            qApp->setStyleSheet(QString());
            TMainWindowFixture f;
            CopyShippedSkin(f, names[i], QStringLiteral("skin%1.skn").arg(i));
            f.WriteSettings({"[Numlet]", "BgColor=123456", "FontColor=FEDCBA", QStringLiteral("FormSkin=sk")});
            numlet::TfrmMain& w = f.OpenShown();
            QVERIFY2(f.dialogs.asked.empty(), qPrintable(names[i]));
            QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(names[i]));
            QCOMPARE(retText(w)->viewport()->grab().toImage().pixelColor(5, 5), QColor(0x12, 0x34, 0x56));
            QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0xFE, 0xDC, 0xBA));
            f.dialogs.colorAnswers.push_back(QColor(0xFF, 0xEE, 0xCC));
            w.Command("mmiBgColor")->trigger();
            QCOMPARE(retText(w)->viewport()->grab().toImage().pixelColor(5, 5), QColor(0xFF, 0xEE, 0xCC));
            // The light font colour no longer reads on the light background: drawn darker, stored as chosen.
            const QColor drawn = retText(w)->palette().color(QPalette::Text);
            QVERIFY2(ContrastRatio(ToRgb(drawn), {0xFF, 0xEE, 0xCC}) >= kMinTextContrast, qPrintable(drawn.name()));
            QVERIFY(std::abs(drawn.hslHue() - QColor(0xFE, 0xDC, 0xBA).hslHue()) <= 4);
            w.close();
            QCOMPARE(f.SettingValue("BgColor"), QStringLiteral("FFEECC"));
            QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("FEDCBA"));
            QCOMPARE(f.SettingValue("OwnColours"), QStringLiteral("12"));
        }
    }

    // A user who never chose colours gets the skin's document colours (the dark skin's dark editor), and the
    // settings file keeps the colours it had; a colour chosen afterwards is the user's and survives the skin.
    void aSkinBringsItsDocumentColoursToAUserWhoChoseNone() {
        TMainWindowFixture f;
        CopyShippedSkin(f, QStringLiteral("深色.skn"), QStringLiteral("dark.skn"));
        // As an earlier run wrote it: the design colours, no record of a choice.
        f.WriteSettings({"[Numlet]", "BgColor=FFFFFF", "FontColor=000080", "FormSkin=da"});
        numlet::TfrmMain& w = f.OpenShown();
        QVERIFY(f.dialogs.asked.empty());
        QCOMPARE(retText(w)->viewport()->grab().toImage().pixelColor(5, 5), QColor(0x1E, 0x22, 0x28));
        QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0xE6, 0xE9, 0xEF));
        w.close();
        QCOMPARE(f.SettingValue("BgColor"), QStringLiteral("FFFFFF"));
        QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("000080"));
        QCOMPARE(f.SettingValue("OwnColours"), QString());

        // The font dialog's colour becomes the user's own; the skin's background stays, the text is made readable.
        w.show();
        f.dialogs.fontAnswers.push_back(retText(w)->font());
        f.dialogs.fontColorAnswers.push_back(QColor(0, 0, 0x80));
        w.Command("mmiFont")->trigger();
        const QColor drawn = retText(w)->palette().color(QPalette::Text);
        QVERIFY2(ContrastRatio(ToRgb(drawn), {0x1E, 0x22, 0x28}) >= kMinTextContrast, qPrintable(drawn.name()));
        QCOMPARE(drawn.hslHue(), 240);
        w.close();
        QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("000080"));
        QCOMPARE(f.SettingValue("OwnColours"), QStringLiteral("2"));
    }

    // The long-integer tool's result view takes the skin's colours too.
    void theLongResultViewFollowsTheSkin() {
        for (const QString& name : ShippedSkins()) {
            TSkinData skin;
            skin.SetSkinFile(QFile::encodeName(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins/") + name));
            skin.SetActive(true);
            TLongTextView view;
            view.resize(200, 60);
            view.setPlainText(QStringLiteral("12345678901234567890"));
            const QColor shown = view.viewport()->grab().toImage().pixelColor(view.viewport()->width() - 3, 40);
            const TSkinDocumentColours sheet = SkinDocumentColours(qApp->styleSheet().toStdString());
            const QColor background = view.palette().color(QPalette::Base);
            QCOMPARE(shown, background);
            QVERIFY2(ContrastRatio(ToRgb(view.palette().color(QPalette::Text)), ToRgb(background)) >= kMinTextContrast,
                     qPrintable(name));
            // Light under the light skins, dark under the dark ones, as the skin's document is.
            QVERIFY(sheet.Background);
            QCOMPARE(IsDarkBackground(ToRgb(background)), IsDarkBackground(*sheet.Background));
        }
        qApp->setStyleSheet(QString());
    }

    // Under every shipped skin a ticked check box and a ticked menu item show a tick: the mark differs from the
    // unticked state and is no point-symmetric dot or square. A chosen radio button keeps its dot.
    void ticksAreDrawnAsTicks_data() {
        QTest::addColumn<QString>("skin");
        for (const QString& name : ShippedSkins()) QTest::newRow(qPrintable(name)) << name;
    }
    void ticksAreDrawnAsTicks() {
        QFETCH(QString, skin);
        TSkinData data;
        data.SetSkinFile(QFile::encodeName(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins/") + skin));
        data.SetActive(true);
        QMainWindow window;  // the skins style boxes inside windows
        auto* central = new QWidget(&window);
        auto* layout = new QHBoxLayout(central);
        auto* ticked = new QCheckBox(central);
        auto* unticked = new QCheckBox(central);
        auto* chosen = new QRadioButton(central);
        auto* unchosen = new QRadioButton(central);
        for (QWidget* box : std::initializer_list<QWidget*>{ticked, unticked, chosen, unchosen}) layout->addWidget(box);
        ticked->setChecked(true);
        chosen->setAutoExclusive(false);
        chosen->setChecked(true);
        window.setCentralWidget(central);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(MarkShape(ticked->grab().toImage(), unticked->grab().toImage()), TMark::Tick);
        QCOMPARE(MarkShape(chosen->grab().toImage(), unchosen->grab().toImage()), TMark::Symmetric);

        QMenu tickedMenu, untickedMenu;
        for (QMenu* menu : {&tickedMenu, &untickedMenu}) {
            QAction* item = menu->addAction(QStringLiteral("深色(&B)"));
            item->setCheckable(true);
            item->setChecked(menu == &tickedMenu);
            menu->adjustSize();
        }
        QCOMPARE(MarkShape(tickedMenu.grab().toImage(), untickedMenu.grab().toImage()), TMark::Tick);
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TSkinsWindowTest)
#include "skins_window_test.moc"
