// The Numlet window's command table, Help menu, About and splash windows and the system-menu items.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/ClickLabel.h"
#include "common/gui/SystemMenu.h"
#include "common/gui/U_About.h"
#include "full/Artwork.h"
#include "full/DocumentEdit.h"
#include "full/U_Startup.h"
#include "full/core/DemoDocuments.h"
#include "tools/ui/U_ToolCombination.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"
#include "tools/ui/U_ToolPermutation.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    // Counts every Paint event seen since the filter was installed, and the late-expose test reads
    // it before and after forcing a repaint.
    int paints = 0;
    // Returning false lets every event go on to the widget, so the filter only counts events and
    // never swallows a repaint.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// Qt Test runs each private slot below as its own test function, and each slot builds its own
// fixture, so no window state carries over from one slot to the next.
class TCommandsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void captionAndStartState() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        // The caption and the three status panels are checked before any document is opened.
        QCOMPARE(w.windowTitle(), QStringLiteral("Numlet v6.9"));
        QCOMPARE(stbStatusPanel(w)->text(), QStringLiteral("文件: 无"));
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
        QCOMPARE(pnlRowColumnLabel(w)->text(), QStringLiteral("行:1  列:1"));
        QCOMPARE(w.minimumSize(), QSize(640, 320));
    }

    void toolBarOrderAndSeparators() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QStringList order;
        // Each separator becomes "|", so the order of the buttons and where the separators fall
        // are compared as a single string.
        for (QAction* action : tblTools(w)->actions())
            order << (action->isSeparator() ? QStringLiteral("|") : action->iconText());
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("新建 打开 保存 | 另存为 | 打印 | 计算 | 复制 粘贴 | 查找 替换 | 清空 | 帮助文档 | "
                                "访问 Numlet 网站 | 关于 | 退出"));
        // Each button that is not a separator must give a 20x20 pixmap, and its tool tip names it
        // in the failure message.
        for (QAction* action : tblTools(w)->actions())
            if (!action->isSeparator())
                QVERIFY2(!action->icon().pixmap(20, 20).isNull(), qPrintable(action->toolTip()));
        // Tool tips name the shortcut of their command.
        QCOMPARE(w.Command("mmiCalculate")->toolTip(), QStringLiteral("计算 (F5)"));
        QCOMPARE(w.Command("mmiSave")->toolTip(), QStringLiteral("保存 (Ctrl+S)"));
        // Open has no shortcut, so its tool tip is the bare caption with nothing in brackets.
        QCOMPARE(w.Command("mmiOpen")->toolTip(), QStringLiteral("打开"));
    }

    void menusAndShortcuts() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QStringList menus;
        for (QAction* menu : w.menuBar()->actions()) menus << menu->text();
        QCOMPARE(menus, (QStringList{"文件(&F)", "编辑(&E)", "界面(&S)", "工具(&T)", "帮助(&H)"}));
        QCOMPARE(w.Command("mmiSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(w.Command("mmiCalculate")->shortcut(), QKeySequence(QStringLiteral("F5")));
        // The two calculate commands share the caption checked below and differ only in their
        // shortcut, F5 or F9.
        QCOMPARE(w.Command("mmiCalculateB")->shortcut(), QKeySequence(QStringLiteral("F9")));
        QCOMPARE(w.Command("mmiPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(w.Command("mmiCalculate")->text(), QStringLiteral("计算"));
        QCOMPARE(w.Command("mmiCalculateB")->text(), QStringLiteral("计算"));
        QStringList demos;
        // The Demo submenu lists its items in the same order as the demo documents.
        for (QAction* demo : mmiDemo(w)->actions()) demos << demo->text();
        QCOMPARE(demos, (QStringList{"简单计算(&A)", "复杂运算(&B)", "计算机配件(&C)"}));
    }

    // Every command but Save and the editor's own starts enabled, its tool button too, and each menu item holds the
    // same action as its tool button.
    void enabledStateAtStart() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QStringList disabled;
        // findChildren reaches submenus too, and items that only open a submenu are skipped along
        // with separators, so only command items are collected.
        for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (!item->isSeparator() && !item->menu() && !item->isEnabled()) disabled << item->objectName();
        // Undo, redo, cut and delete follow the editor: nothing to take back and nothing selected yet.
        QCOMPARE(disabled, (QStringList{"mmiSave", "mmiUndo", "mmiRedo", "mmiCut", "mmiDelete"}));
        // The tool buttons are checked directly, because a button could be disabled even while its
        // menu item is enabled.
        for (const char* name : {"mmiPrint", "mmiCopy", "mmiPaste", "mmiFind", "mmiReplace", "mmiClear"})
            QVERIFY2(w.ToolButton(name)->isEnabled(), name);
        QCOMPARE(w.ToolButton("mmiCalculate")->objectName(), QStringLiteral("tbnCalculate"));
        // The button holds the command's own QAction as its default action, so the button follows
        // the command when it is enabled or disabled.
        QCOMPARE(w.ToolButton("mmiCalculate")->defaultAction(), w.Command("mmiCalculate"));
    }

    // Each Tools item shows its own window, modeless, and showing it again keeps what it holds.
    void toolsMenuShowsEachToolWindow() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // The tool windows are built on the fixture's dialogs with the main window as parent, and
        // a Tools command can only show a window that SetToolWindows has handed over.
        const TToolWindows tools = CreateToolWindows(f.dialogs, &w);
        w.SetToolWindows(tools);
        // The item's caption and the window's title are each the designed one, and they need not agree.
        const struct {
            const char* command;
            QString caption;
            QWidget* window;
            QString title;
        } rows[] = {
            {"mmiToolLongIntCalc", "超长整数四则运算(&L)", tools.LongIntCalc, "无限位整数四则运算"},
            {"mmiToolMeasurementConvert", "度量转换(&M)", tools.MeasurementConvert, "度量转换"},
            {"mmiToolDigitallyConvert", "进制转换(&D)", tools.DigitallyConvert, "进制转换"},
            {"mmiToolPermutation", "排列公式(&P)", tools.Permutation, "排列公式"},
            {"mmiToolCombination", "组合公式(&C)", tools.Combination, "组合公式"},
            {"mmiToolLoanCalc", "房贷计算器(&F)", tools.LoanCalc, "贷款计算器"},
        };
        for (const auto& row : rows) {
            QCOMPARE(w.Command(row.command)->text(), row.caption);
            QCOMPARE(row.window->windowTitle(), row.title);
            QVERIFY2(w.Command(row.command)->isEnabled(), row.command);
            QVERIFY2(!row.window->isVisible(), row.command);
            // trigger returns at once and leaves no active modal widget, which shows the window
            // was opened modeless rather than in a modal loop.
            w.Command(row.command)->trigger();
            QVERIFY2(row.window->isVisible(), row.command);
            QVERIFY2(!row.window->isModal(), row.command);
            QVERIFY2(QApplication::activeModalWidget() == nullptr, row.command);
            // Closing the window hides it again before the next row's command is tried.
            row.window->close();
            QVERIFY2(!row.window->isVisible(), row.command);
        }
    }

    void helpDocumentOpensOnlyWhenPresent() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        // With no help.html present, the command opens nothing and asks nothing.
        w.Command("mmiHelpDocument")->trigger();
        QVERIFY(f.shell.files.isEmpty());
        QVERIFY(f.dialogs.asked.empty());
        // An empty file is enough, because only the file being there is checked.
        QFile help(f.PathOf(QStringLiteral("help.html")));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        w.Command("mmiHelpDocument")->trigger();
        QCOMPARE(f.shell.files, QStringList{f.PathOf(QStringLiteral("help.html"))});
    }

    void webSiteOpensTheConfiguredAddress() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiWebsite")->trigger();
        // The first trigger uses the built-in address and the second uses the variable. The
        // variable is removed afterwards so later tests do not see it.
        qputenv("NUMLET_WEBSITE", "https://calc.example.org/numlet");
        w.Command("mmiWebsite")->trigger();
        qunsetenv("NUMLET_WEBSITE");
        // The recorded URLs follow the order of the two triggers.
        QCOMPARE(f.shell.urls, (QList<QUrl>{QUrl("https://numlet.example/"), QUrl("https://calc.example.org/numlet")}));
    }

    void aboutWindow() {
        // The recording shell collects URLs instead of opening them, and the About window is built
        // here without any main window.
        TRecordingShell shell;
        TfrmAbout about(shell);
        QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(about.size(), QSize(250, 186));
        QCOMPARE(lblSoftware(about)->text(), QStringLiteral("软件: Numlet"));
        QCOMPARE(lblVersion(about)->text(), QStringLiteral("版本: v6.9 ( Build 20220917 )"));
        about.show();
        // A click on the website label passes the address to the shell.
        QTest::mouseClick(lblWebSite(about), Qt::LeftButton);
        QCOMPARE(shell.urls, QList<QUrl>{QUrl("https://numlet.example/")});
        QTest::mouseClick(btnClose(about), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void splashClosesOnAClickOnlyWhenAllowed() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        // The splash is built on its own here, and a click on its image leaves it open.
        TfrmStartup splash;
        QCOMPARE(splash.size(), QSize(400, 300));
        splash.show();
        QTest::mouseClick(imgStartup(splash), Qt::LeftButton);
        QVERIFY(splash.isVisible());  // as at start-up
        splash.hide();

        // Once the splash is registered, mmiStartup shows it modally. The click is queued with a
        // zero-delay timer so it runs inside that modal loop, and without the timer trigger would
        // not return.
        w.SetStartupWindow(&splash);
        QTimer::singleShot(0, &splash, [&] { QTest::mouseClick(imgStartup(splash), Qt::LeftButton); });
        w.Command("mmiStartup")->trigger();  // modal until the click closes it
        QVERIFY(!splash.isVisible());
        // Opening the splash from the menu sets its allow-close field to "1".
        QCOMPARE(edtAllowClose(splash)->text(), QStringLiteral("1"));
    }

    // A window manager maps and exposes the splash only after a round trip; that late request to paint must
    // still be served during the start-up wait, before the splash is hidden and the main window shows.
    void splashIsPaintedDuringTheStartupWait() {
        TfrmStartup splash;
        TPaintCounter counter;
        imgStartup(splash)->installEventFilter(&counter);
        bool created = false;
        // The value -1 marks that the 200 ms timer never ran, which the check after the wait
        // catches.
        int paintsBeforeLateExpose = -1;
        bool visibleWhenPainted = false;
        // The callback starts timers at 200 ms and 300 ms. Both must fire before ShowWhileStarting
        // returns after its 600 ms wait, or the counts checked below would never be recorded.
        splash.ShowWhileStarting(
            [&] {
                created = true;
                QTimer::singleShot(200, &splash, [&] {
                    paintsBeforeLateExpose = counter.paints;
                    imgStartup(splash)->update();
                    // The check 100 ms after the repaint request, still inside the wait, needs the
                    // splash to be showing.
                    QTimer::singleShot(100, &splash, [&] { visibleWhenPainted = splash.isVisible(); });
                });
            },
            600);
        QVERIFY(created);
        QVERIFY(paintsBeforeLateExpose >= 0);
        QVERIFY2(counter.paints > paintsBeforeLateExpose, "the late paint request was not served during the wait");
        QVERIFY(visibleWhenPainted);
        QVERIFY(!splash.isVisible());
    }

    // The splash shows the computer-parts demo's prices, each of them, and their true sum.
    void splashFiguresAddUp() {
        // The column's last entry is "=" followed by the total, and every entry before it is one
        // term.
        const QStringList column = SplashFigureColumn();
        QVERIFY(column.last().startsWith(QLatin1Char('=')));
        // mid(0, size - 1) keeps every entry except the total.
        const QStringList terms = column.mid(0, column.size() - 1);
        long sum = 0;
        for (const QString& term : terms) {
            bool ok = false;
            // A term that does not parse fails the test with that term as the message.
            sum += term.toLong(&ok);
            QVERIFY2(ok, qPrintable(term));
        }
        QCOMPARE(column.last(), QStringLiteral("=") + QString::number(sum));

        QStringList prices;
        for (const std::string& line : DemoComputerParts().Lines) {
            const QString text = QString::fromStdString(line);
            // Only the text before the first apostrophe is taken, so "1390     'CPU " gives "1390"
            // and "+1080    '显示器" gives "+1080". The empty line and the tail line give an empty
            // string and are skipped.
            const QString figure = text.section(QLatin1Char('\''), 0, 0).trimmed();
            if (!figure.isEmpty()) prices << figure;
        }
        // The terms must equal the prices in document order and with their signs as written.
        QCOMPARE(terms, prices);
    }

    void systemMenuItemsOnlyInform() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        QStringList texts;
        // Every item is triggered as well as read, to show that triggering it does nothing.
        for (QAction* item : mmiProgramInfo(w)->actions()) {
            texts << item->text();
            item->trigger();
        }
        QCOMPARE(texts, SystemMenuItemTexts());
        QCOMPARE(texts.mid(0, 2), (QStringList{"软件：Numlet", "版本：v6.9"}));
        // Only the label prefix is checked for the author and mail items.
        QVERIFY(texts[2].startsWith(QStringLiteral("作者：")));
        QCOMPARE(texts[3], QStringLiteral("网站：https://numlet.example/"));
        QVERIFY(texts[4].startsWith(QStringLiteral("邮件：")));
        // Triggering the items opened no dialog and no URL.
        QVERIFY(f.dialogs.asked.empty());
        QVERIFY(f.shell.urls.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication and runs each slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TCommandsWindowTest)
#include "commands_window_test.moc"
