// Typing help in NumletS's expression box: names completed from the engine's tables, Tab and Enter taking the
// chosen one, Enter calculating when no list is open, and the bracket pair next to the caret.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "simple/ExpressionAssist.h"
#include "tests/simple/WindowFixture.h"

// init gives each test a fresh fixture and a shown, active window with focus in the expression
// box, because the popup list and the key clicks need both.
class AssistWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;
    // Points into f->window, so it is valid only while f holds that window; init sets it again for
    // every test.
    numlets::TfrmMain* w = nullptr;

    // Found as a child of the expression box, so the assist lives and goes with that box.
    TExpressionAssist* Assist() const { return edtExpression(*w)->findChild<TExpressionAssist*>(); }

    // setCurrentRow returns false once row passes the last completion, which ends the loop; the
    // names come back in the list's own order.
    QStringList Offered() const {
        QStringList names;
        QCompleter* completer = Assist()->Completer();
        for (int row = 0; completer->setCurrentRow(row); ++row) names << completer->currentCompletion();
        return names;
    }

private slots:
    void init() {
        f = std::make_unique<TWindowFixture>();
        w = &f->Open();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        edtExpression(*w)->setFocus();
    }

    // "sq" after the operator is the word being completed. The test expects exactly these two
    // names, in upper case and in this order.
    void typingTwoLettersOffersTheNames() {
        QTest::keyClicks(edtExpression(*w), QStringLiteral("1+sq"));
        // The list opens only after the typed events are handled, so the check polls.
        QTRY_VERIFY(Assist()->Completing());
        QCOMPARE(Offered(), QStringList({QStringLiteral("SQR"), QStringLiteral("SQRT")}));
    }

    void tabAndEnterTakeTheName_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void tabAndEnterTakeTheName() {
        QFETCH(int, key);
        QTest::keyClicks(edtExpression(*w), QStringLiteral("2*sq"));
        QTRY_VERIFY(Assist()->Completing());
        QAbstractItemView* list = Assist()->Completer()->popup();
        // Row 1 is SQRT, going by the order checked in typingTwoLettersOffersTheNames.
        list->setCurrentIndex(list->model()->index(1, 0));  // SQRT
        // The key goes to the popup, which takes the keys while it is open.
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("2*SQRT"));
        QVERIFY(!Assist()->Completing());
        // The Enter that took the name calculated nothing.
        QVERIFY(memHistory(*w)->toPlainText().isEmpty());
        // The result box starts at "0", so this shows no calculation ran.
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("0"));
    }

    void enterCalculatesWhenNoListIsOpen() {
        QTest::keyClicks(edtExpression(*w), QStringLiteral("sqrt(16)"));
        // After the closing bracket the word before the caret is empty, so no list is open and
        // Enter calculates: sqrt(16) at the default 2 decimals is "4.00".
        QVERIFY(!Assist()->Completing());
        QTest::keyClick(edtExpression(*w), Qt::Key_Return);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("4.00"));
    }

    void unknownLettersOfferNothing() {
        QTest::keyClicks(edtExpression(*w), QStringLiteral("zz"));
        // A fixed wait instead of polling, because the test checks that nothing opens.
        QTest::qWait(50);
        QVERIFY(!Assist()->Completing());
    }

    void wordBeforeTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("word");
        // WordBefore takes only the letters just before the caret: caret 2 in "sqrt(2)" gives
        // "sq", not the whole name, while a digit or the start of the text gives an empty word.
        QTest::newRow("after an operator") << "1+sq" << 4 << "sq";
        QTest::newRow("caret inside") << "sqrt(2)" << 2 << "sq";
        QTest::newRow("after a digit") << "12" << 2 << "";
        QTest::newRow("at the start") << "sin" << 0 << "";
    }
    void wordBeforeTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, word);
        QCOMPARE(TExpressionAssist::WordBefore(text, caret), word);
    }

    void bracketPartners_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("partner");
        // Partner returns the index of the matching bracket, or -1. In "(1+(2))*3", 0 pairs with 6
        // and 5 pairs with 3; "[1+(2)]" pairs a square bracket across an inner round pair; "((1)"
        // leaves index 0 unmatched.
        QTest::newRow("opening") << "(1+(2))*3" << 0 << 6;
        QTest::newRow("inner closing") << "(1+(2))*3" << 5 << 3;
        QTest::newRow("square and round") << "[1+(2)]" << 6 << 0;
        QTest::newRow("unbalanced") << "((1)" << 0 << -1;
        QTest::newRow("not a bracket") << "(1)" << 1 << -1;
    }
    void bracketPartners() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, partner);
        QCOMPARE(TExpressionAssist::Partner(text, position), partner);
    }

    void markingTheBracketsKeepsTheText() {
        // Caret 5 sits just after the closing bracket, where the pair is marked. Marking must
        // change neither the text nor the caret, and Enter still gives (1+2)*3 = "9.00".
        edtExpression(*w)->setText(QStringLiteral("(1+2)*3"));
        edtExpression(*w)->setCursorPosition(5);
        QCOMPARE(edtExpression(*w)->text(), QStringLiteral("(1+2)*3"));
        QCOMPARE(edtExpression(*w)->cursorPosition(), 5);
        QTest::keyClick(edtExpression(*w), Qt::Key_Return);
        QCOMPARE(edtResult(*w)->text(), QStringLiteral("9.00"));
    }
};

QTEST_MAIN(AssistWindowTest)
#include "assist_window_test.moc"
