// The skins menu of the Numlet window: built from the Skin folder beside the program, the chosen skin applied
// to the whole program, ticked and remembered in Numlet.ini.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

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

QStringList Captions(const TfrmMain& w) {
    QStringList captions;
    for (const QAction* item : mmiSkins(w)->actions()) captions << item->text();
    return captions;
}

QStringList Ticked(const TfrmMain& w) {
    QStringList ticked;
    for (const QAction* item : mmiSkins(w)->actions())
        if (item->isChecked()) ticked << item->text();
    return ticked;
}

QAction* Item(const TfrmMain& w, const QString& caption) {
    for (QAction* item : mmiSkins(w)->actions())
        if (item->text() == caption) return item;
    qFatal("no skin item %s", qPrintable(caption));
}

// The skin now applied to the program, by the name its sheet carries; empty for the standard look.
QString AppliedSkin() {
    const QString sheet = qApp->styleSheet();
    if (!sheet.startsWith(QStringLiteral("/* "))) return sheet;
    return sheet.mid(3, sheet.indexOf(QStringLiteral(" */")) - 3);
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
        TfrmMain& w = f.Open();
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
        TfrmMain& w = f.Open();
        QCOMPARE(Captions(w), (QStringList{"hh(&A)", "zz(&B)", "mm(&C)", "aa(&D)"}));
    }

    void noSkinFolderLeavesTheMenuEmpty() {
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        QVERIFY(mmiSkins(w)->actions().isEmpty());
        QCOMPARE(AppliedSkin(), QString());
        QVERIFY(f.dialogs.asked.empty());
    }

    void firstStartAppliesTheFirstSkin() {
        TMainWindowFixture f;
        WriteSkins(f, {"green.skn", "blue.skn"});
        TfrmMain& w = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue.skn"));
        QCOMPARE(Ticked(w), QStringList{"blue(&A)"});
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
    }

    // Items sharing the first two characters keep their ticks; others lose theirs.
    void ticksFollowTheTwoCharacterKey() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"blue1.skn", "blue2.skn", "green.skn"});
        TfrmMain& w = f.Open();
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
        TfrmMain& w = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("blue2.skn"));
        QCOMPARE(Ticked(w), (QStringList{"blue1(&A)", "blue2(&B)"}));
        QCOMPARE(w.CurrentSkin(), QStringLiteral("bl"));
    }

    void chosenSkinIsStoredAndAppliedAtTheNextStart() {
        TMainWindowFixture f;
        f.WriteSettings({"[Numlet]"});
        WriteSkins(f, {"blue.skn", "green.skn"});
        {
            TfrmMain& w = f.Open();
            Item(w, "green(&B)")->trigger();
            QVERIFY(w.close());
        }
        QCOMPARE(f.SettingValue("FormSkin"), QStringLiteral("gr"));
        qApp->setStyleSheet(QString());
        TfrmMain& again = f.Open();
        QCOMPARE(AppliedSkin(), QStringLiteral("green.skn"));
        QCOMPARE(Ticked(again), QStringList{"green(&B)"});
    }

    void unknownKeyAppliesNothingAndIsWrittenBack() {
        for (const QString& key : {QStringLiteral("zz"), QStringLiteral("b"), QStringLiteral("bl ue")}) {
            TMainWindowFixture f;
            f.WriteSettings({"[Numlet]", "FormSkin=" + key});
            WriteSkins(f, {"blue.skn"});
            TfrmMain& w = f.Open();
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
        TfrmMain& w = f.Open();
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
        TfrmMain& w = f.Open();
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

    // Every shipped skin leaves the document in the colours of Numlet.ini and of the colour dialog.
    void shippedSkinsKeepTheDocumentColours() {
        const QDir shipped(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins"));
        const QStringList names = shipped.entryList({QStringLiteral("*.skn")}, QDir::Files);
        QVERIFY(names.size() >= 4);
        for (int i = 0; i < names.size(); ++i) {
            qApp->setStyleSheet(QString());
            TMainWindowFixture f;
            QDir().mkpath(f.PathOf("Skin"));
            const QString copy = QStringLiteral("skin%1.skn").arg(i);
            QVERIFY(QFile::copy(shipped.filePath(names[i]), f.PathOf("Skin/" + copy)));
            f.WriteSettings({"[Numlet]", "BgColor=123456", "FontColor=FEDCBA", QStringLiteral("FormSkin=sk")});
            TfrmMain& w = f.OpenShown();
            QVERIFY2(!qApp->styleSheet().isEmpty(), qPrintable(names[i]));
            QCOMPARE(retText(w)->viewport()->grab().toImage().pixelColor(5, 5), QColor(0x12, 0x34, 0x56));
            f.dialogs.colorAnswers.push_back(QColor(0xFF, 0xEE, 0xCC));
            w.Command("mmiBgColor")->trigger();
            QCOMPARE(retText(w)->viewport()->grab().toImage().pixelColor(5, 5), QColor(0xFF, 0xEE, 0xCC));
            QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0xFE, 0xDC, 0xBA));
        }
    }
};

QTEST_MAIN(TSkinsWindowTest)
#include "skins_window_test.moc"
