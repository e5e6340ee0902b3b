// The running totals beside the document's lines: the demo's totals line by line, an open bracket, the decimals,
// a selection's scope, and the margin's room beside the text.
#include "full/TotalsMargin.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include "full/DocumentEdit.h"

#include "full/core/DemoDocuments.h"
#include "full/core/DocumentFile.h"
#include "tests/full/MainWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"

class TTotalsWindowTest : public QObject {
    Q_OBJECT

    TScriptedDialogs dialogs;

    // Every block of the editor, from firstBlock on.
    static TTotalsScope Blocks(const TDocumentEdit& editor, int firstBlock = 0) {
        TTotalsScope scope{firstBlock, {}, std::nullopt};
        for (QTextBlock block = editor.document()->findBlockByNumber(firstBlock); block.isValid(); block = block.next())
            scope.lines.push_back(block.text().toStdString());
        return scope;
    }

    static QStringList Shown(const TDocumentEdit& editor, const TTotalsMargin& margin) {
        QStringList shown;
        for (int block = 0; block < editor.document()->blockCount(); ++block) shown << margin.TotalAt(block);
        return shown;
    }

    static bool Settle(TTotalsMargin& margin) {
        margin.Update();
        QElapsedTimer clock;
        clock.start();
        while (margin.Pending()) {
            if (clock.elapsed() > 10000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

private slots:
    void theComputerPartsDemoLineByLine() {
        TDocumentEdit editor;
        QStringList lines;
        for (const std::string& line : DemoDocuments()[2].Lines) lines << QString::fromStdString(line);
        editor.setPlainText(lines.join(QLatin1Char('\n')));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor); });
        margin.SetDecimals(QStringLiteral("0"));
        QVERIFY(Settle(margin));
        const QStringList shown = Shown(editor, margin);
        QCOMPARE(shown.mid(0, 3), QStringList({"1390", "2480", "3660"}));
        QStringList nonEmpty = shown;
        nonEmpty.removeAll(QString());
        QCOMPARE(nonEmpty.last(), QStringLiteral("6318"));
    }

    void openBracketsShowNothingUntilTheyClose() {
        TDocumentEdit editor;
        editor.setPlainText(QStringLiteral("1 '起\n+(2\n'注释\n+3\n+4)\n\n+5"));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor); });
        QVERIFY(Settle(margin));
        QCOMPARE(Shown(editor, margin), QStringList({"1.000", "", "", "", "10.000", "", "15.000"}));
        margin.SetDecimals(QStringLiteral("1"));
        QVERIFY(Settle(margin));
        QCOMPARE(Shown(editor, margin).last(), QStringLiteral("15.0"));
    }

    // A total that is a fault shows the fault's short name, never the calculation's 0; a document past the term
    // limit says so at the line where it is crossed and shows nothing after it.
    void faultsAndTheTermLimitAreNamedNotNumbered() {
        TDocumentEdit editor;
        editor.setPlainText(QStringLiteral("1\n/0\n+SQRT(-1)\n'注\n2"));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor); });
        QVERIFY(Settle(margin));
        QCOMPARE(Shown(editor, margin), QStringList({"1.000", "除数为零", "除数为零", "", ""}));

        QStringList lines{QStringLiteral("1")};
        for (int k = 1; k < 2052; ++k) lines << QStringLiteral("+1");
        editor.setPlainText(lines.join(QLatin1Char('\n')));
        QVERIFY(Settle(margin));
        const QStringList shown = Shown(editor, margin);
        QCOMPARE(shown[2048], QStringLiteral("2049.000"));
        QCOMPARE(shown[2049], QStringLiteral("超过一个表达式的上限(最多2049项、2048层括号)"));
        QCOMPARE(shown[2050], QString());
    }

    void aSelectionsTotalsStartAtItsFirstLine() {
        TDocumentEdit editor;
        editor.setPlainText(QStringLiteral("100\n+1\n+2\n+3"));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor, 1); });
        QVERIFY(Settle(margin));
        QCOMPARE(Shown(editor, margin), QStringList({"", "1.000", "3.000", "6.000"}));
    }

    void theMarginNarrowsTheTextAreaAndGoesWhenHidden() {
        TDocumentEdit editor;
        editor.resize(400, 300);
        editor.show();
        editor.setPlainText(QStringLiteral("123456789\n+1"));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor); });
        QVERIFY(Settle(margin));
        QVERIFY(margin.width() > editor.fontMetrics().horizontalAdvance(QStringLiteral("123456790.000")));
        QCOMPARE(editor.RightMargin(), margin.width());
        QVERIFY(margin.geometry().left() > editor.viewport()->geometry().right());
        margin.SetShown(false);
        QCOMPARE(editor.RightMargin(), 0);
        QVERIFY(!margin.isVisible());
    }

    // A document opened in the window: its totals are those of the editor's lines, as numlet-cli calc --totals
    // gives them for the same document (its test reads these documents too). A U+2028 is drawn as a break but
    // stays a character of its line; a U+2029 in the file's line is a block break.
    void theWindowTotalsTheEditorsLines_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("separators") << QStringLiteral("1\n+2 'a\u2028b\n+3\u2029+4\n+5\u2028+6")
                                    << QStringList{"1.000", "3.000", "6.000", "10.000", ""};
        QTest::newRow("no-break space") << QStringLiteral("1\n+2\u00A0") << QStringList{"1.000", ""};
    }
    void theWindowTotalsTheEditorsLines() {
        QFETCH(QString, document);
        QFETCH(QStringList, totals);
        TMainWindowFixture f;
        const QString path = f.PathOf(QStringLiteral("lines.qlc"));
        std::vector<std::string> lines;
        for (const QString& line : document.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
        WriteDocumentFile(path.toStdString(), lines);
        numlet::TfrmMain& w = f.Open({path});
        TDocumentEdit& editor = *retText(w);
        TTotalsMargin& margin = *TotalsMargin(w);
        QCOMPARE(editor.document()->blockCount(), totals.size());
        QVERIFY(Settle(margin));
        QCOMPARE(Shown(editor, margin), totals);
    }

    void anEditDropsTotalsOfTheOldText() {
        TDocumentEdit editor;
        editor.setPlainText(QStringLiteral("1\n+2"));
        TTotalsMargin margin(editor, dialogs, [&editor] { return Blocks(editor); });
        margin.Update();
        editor.setPlainText(QStringLiteral("5\n+5"));
        margin.Schedule();
        QElapsedTimer clock;
        clock.start();
        while (margin.Pending() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCOMPARE(Shown(editor, margin), QStringList({"5.000", "10.000"}));
    }
};

QTEST_MAIN(TTotalsWindowTest)
#include "totals_window_test.moc"
