// The Help menu of the NumletS window: help page beside the program, web site, system-menu items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ProgramInfo.h"
#include "SystemMenu.h"
#include "WindowFixture.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void helpPage_opensOnlyWhenBesideTheProgram()
    {
        TWindowFixture fixture;
        TfrmMain& w = fixture.Open();
        w.mmiHelpDocumentClick();
        QCOMPARE(fixture.shell.files, QStringList());
        QVERIFY(fixture.dialogs.asked.empty());

        const QString page = fixture.folder.filePath(QStringLiteral("help.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        w.mmiHelpDocument->trigger();
        QCOMPARE(fixture.shell.files, QStringList{page});
    }

    void webSite_opensTheMakersAddress()
    {
        TWindowFixture fixture;
        fixture.Open().mmiWebsite->trigger();
        QCOMPARE(fixture.shell.urls, QList<QUrl>{QUrl(WebSiteAddress())});
    }

    void systemMenuItemsAreOffered()
    {
        TWindowFixture fixture;
        TfrmMain& w = fixture.Open();
        QStringList offered;
        for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("系统菜单"))
                for (QAction* item : menu->actions())
                    offered << item->text();
        QCOMPARE(offered, SystemMenuItemTexts());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
