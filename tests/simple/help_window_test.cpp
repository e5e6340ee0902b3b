// The Help menu of the NumletS window: help page beside the program, web site, system-menu items.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "common/gui/ProgramInfo.h"
#include "common/gui/SystemMenu.h"
#include "common/gui/U_About.h"
#include "tests/simple/WindowFixture.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Without help.html in the program folder, the command opens nothing and shows no dialog.
    void helpPage_opensOnlyWhenBesideTheProgram() {
        TWindowFixture fixture;
        numlets::TfrmMain& w = fixture.Open();
        w.mmiHelpDocumentClick();
        QCOMPARE(fixture.shell.files, QStringList());
        QVERIFY(fixture.dialogs.asked.empty());

        // The fixture's folder is the program folder the window was given, so an empty file there
        // is enough to be opened.
        const QString page = fixture.folder.filePath(QStringLiteral("help.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The command is triggered through its menu action, which also tests that the action is
        // connected; the recording shell stores the path instead of opening it.
        w.Command("mmiHelpDocument")->trigger();
        QCOMPARE(fixture.shell.files, QStringList{page});
    }

    void webSite_opensTheMakersAddress() {
        TWindowFixture fixture;
        fixture.Open().Command("mmiWebsite")->trigger();
        // The recorded URL must be exactly WebSiteAddress().
        QCOMPARE(fixture.shell.urls, QList<QUrl>{QUrl(WebSiteAddress())});
    }

    // NumletS has an icon of its own, drawn (not an empty square), and its About window shows that icon.
    void windowAndAboutShowTheProgramIcon() {
        TWindowFixture fixture;
        numlets::TfrmMain& w = fixture.Open();
        // At least three distinct opaque colours plus an opaque centre pixel at (16,16) rule out a
        // blank or empty-square icon.
        QVERIFY(!w.windowIcon().isNull());
        // Converted to ARGB32, so pixels compare with the About label's image in the same format.
        const QImage icon = w.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) == 255) colours.insert(icon.pixel(x, y));
        QVERIFY2(colours.size() >= 3, "the icon is blank");
        QVERIFY(qAlpha(icon.pixel(16, 16)) == 255);

        // The About window takes the recording shell, so nothing outside the test is opened.
        TfrmAbout about(fixture.shell, &w);
        QImage shown;
        // The last label with a pixmap wins, and its image must equal the 32x32 window icon.
        for (const QLabel* label : about.findChildren<QLabel*>())
            if (!label->pixmap().isNull()) shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, icon);
    }

    void systemMenuItemsAreOffered() {
        TWindowFixture fixture;
        numlets::TfrmMain& w = fixture.Open();
        QStringList offered;
        // Collects, in order, the item texts of the menu with this title for comparison with
        // SystemMenuItemTexts().
        for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("系统菜单"))
                for (QAction* item : menu->actions()) offered << item->text();
        QCOMPARE(offered, SystemMenuItemTexts());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
