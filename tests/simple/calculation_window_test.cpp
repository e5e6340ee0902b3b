// The calculation command of the NumletS window: result box, history line, clipboard, clearing, invalid input.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "tests/simple/WindowFixture.h"

class CalculationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;
    numlets::TfrmMain* w = nullptr;

    void Calculate(const QString& typed) const { f->Calculate(typed); }

    // A sum long enough to be calculated off the window's thread; groups keep its nesting low. 70000.
    static QString LongSum() {
        const QString group = QStringLiteral("(10") + QStringLiteral("+10").repeated(99) + QStringLiteral(")");
        return group + (QStringLiteral("+") + group).repeated(69);
    }

private slots:
    void init() {
        f = std::make_unique<TWindowFixture>();
        w = &f->Open();
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void resultAndHistoryLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keepSpace");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("historyLine");
        QTest::newRow("plain sum") << "1+2" << false << 2 << "3.00"
                                   << "1+2=3.00";
        QTest::newRow("echo keeps the space before the removed '='") << "  1,000 + 2 = " << false << 2 << "1002.00"
                                                                     << "1000 + 2 =1002.00";
        QTest::newRow("space option puts one space on each side") << "  1,000 + 2 = " << true << 2 << "1002.00"
                                                                  << "1000 + 2  = 1002.00";
        QTest::newRow("0 decimals rounds half away from zero") << "2.5" << false << 0 << "3"
                                                               << "2.5=3";
        QTest::newRow("0 decimals, negative") << "-2.5" << false << 0 << "-3"
                                              << "-2.5=-3";
        QTest::newRow("8 decimals") << "pi" << false << 8 << "3.14159265"
                                    << "pi=3.14159265";
        QTest::newRow("full-width percent stays in the echo") << "50％" << true << 2 << "0.50"
                                                              << "50％ = 0.50";
    }
    void resultAndHistoryLine() {
        QFETCH(QString, typed);
        QFETCH(bool, keepSpace);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QFETCH(QString, historyLine);
        w->chkKeepSpace->setChecked(keepSpace);
        w->setXsws->setValue(decimals);
        Calculate(typed);
        QCOMPARE(w->edtResult->text(), result);
        QCOMPARE(w->memHistory->toPlainText(), historyLine);
        QCOMPARE(QApplication::clipboard()->text(), result);
        QCOMPARE(w->edtExpression->text(), typed);
        QVERIFY(f->dialogs.asked.empty());
    }

    void historyGrowsOneLinePerCalculation() {
        Calculate(QStringLiteral("1+2"));
        Calculate(QStringLiteral("2*3"));
        QCOMPARE(w->memHistory->toPlainText(), QStringLiteral("1+2=3.00\n2*3=6.00"));
    }

    void optionsOff_leaveHistoryAndClipboardAlone() {
        w->chkAutoAdd->setChecked(false);
        w->chkAutoCopy->setChecked(false);
        Calculate(QStringLiteral("7*6"));
        QCOMPARE(w->edtResult->text(), QStringLiteral("42.00"));
        QCOMPARE(w->memHistory->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void clearOption_emptiesBoxesButStillRecordsAndCopies() {
        w->chkClearInputAndResult->setChecked(true);
        Calculate(QStringLiteral("1+2"));
        QCOMPARE(w->edtExpression->text(), QString());
        QCOMPARE(w->edtResult->text(), QStringLiteral("0"));
        QCOMPARE(w->memHistory->toPlainText(), QStringLiteral("1+2=3.00"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.00"));
    }

    void invalidExpression_warnsAndKeepsItForCorrection() {
        Calculate(QStringLiteral("1+2"));
        Calculate(QStringLiteral("1+*"));
        QCOMPARE(w->edtResult->text(), QStringLiteral("0"));
        QCOMPARE(w->edtExpression->text(), QStringLiteral("1+*"));
        QCOMPARE(w->memHistory->toPlainText(), QStringLiteral("1+2=3.00"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.00"));
        QCOMPARE(f->dialogs.asked.size(), size_t(1));
        const auto& asked = f->dialogs.asked.front();
        QCOMPARE(asked.text, QStringLiteral("表达式无效,无法计算结果!"));
        QCOMPARE(asked.title, QStringLiteral("Numlet"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void emptyEcho_changesNothingSilently_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("equals sign") << "=";
        QTest::newRow("full-width comma") << "，";
        QTest::newRow("full-width space") << "　";
        QTest::newRow("blanks") << "   ";
    }
    void emptyEcho_changesNothingSilently() {
        QFETCH(QString, typed);
        Calculate(QStringLiteral("1+2"));
        Calculate(typed);
        QCOMPARE(w->edtResult->text(), QStringLiteral("3.00"));
        QCOMPARE(w->edtExpression->text(), typed);
        QCOMPARE(w->memHistory->toPlainText(), QStringLiteral("1+2=3.00"));
        QVERIFY(f->dialogs.asked.empty());
    }

    void enterReleasedInExpressionBox_calculates() {
        w->edtExpression->setText(QStringLiteral("2^10"));
        QTest::keyClick(w->edtExpression, Qt::Key_Return);
        QCOMPARE(w->edtResult->text(), QStringLiteral("1024.00"));
        w->edtExpression->setText(QStringLiteral("1+1"));
        QTest::keyClick(w->edtExpression, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->edtResult->text(), QStringLiteral("2.00"));
    }

    void otherKeysAndAStrayRelease_doNotCalculate() {
        w->edtExpression->setText(QStringLiteral("2^10"));
        QTest::keyClick(w->edtExpression, Qt::Key_Space);
        QTest::keyClick(w->edtExpression, Qt::Key_Tab);
        // The release of the Enter that closed a message box arrives without its press: no second calculation.
        QTest::keyRelease(w->edtExpression, Qt::Key_Return);
        QCOMPARE(w->edtResult->text(), QStringLiteral("0"));
        QCOMPARE(w->memHistory->toPlainText(), QString());
    }

    void menuShortcutsCalculate_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F5") << int(Qt::Key_F5);
        QTest::newRow("F9") << int(Qt::Key_F9);
    }
    void menuShortcutsCalculate() {
        QFETCH(int, key);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->edtExpression->setFocus();
        w->edtExpression->setText(QStringLiteral("3*3"));
        QTest::keyClick(w, Qt::Key(key));
        QCOMPARE(w->edtResult->text(), QStringLiteral("9.00"));
    }

    void captionPanelClickTogglesItsCheckBox() {
        const std::pair<TClickLabel*, QCheckBox*> pairs[] = {
            {w->pnlClearInputAndResult, w->chkClearInputAndResult},
            {w->pnlAutoAddLabel, w->chkAutoAdd},
            {w->pnlAutoCopyLabel, w->chkAutoCopy},
            {w->pnlFiltrateCommaLabel, w->chkFiltrateComma},
            {w->pnlKeepSpace, w->chkKeepSpace},
        };
        for (const auto& [panel, check] : pairs) {
            const bool before = check->isChecked();
            QTest::mouseClick(panel, Qt::LeftButton);
            QCOMPARE(check->isChecked(), !before);
            QTest::mouseClick(panel, Qt::LeftButton);
            QCOMPARE(check->isChecked(), before);
        }
    }

    // A long expression is calculated off the window's thread: events go on meanwhile, a second Enter starts
    // it again in place of the first, and the result and history line are the usual ones.
    void longExpressionCalculatesWithoutFreezing() {
        const QString expression = LongSum();
        bool timerRan = false;
        QTimer::singleShot(0, w, [&] {
            timerRan = true;
            w->btnCalcClick();
        });
        Calculate(expression);
        QTRY_COMPARE_WITH_TIMEOUT(w->edtResult->text(), QStringLiteral("70000.00"), 20000);
        QVERIFY(timerRan);
        QCOMPARE(w->memHistory->toPlainText().count(QLatin1Char('\n')), 0);
    }

    // A pasted expression longer than a line edit's usual 32,767 characters is calculated whole: 2,000 terms
    // of 10^15 (34,000 characters) are 2 * 10^18, never the sum of the terms that fitted.
    void aPastedExpressionIsNeverCut() {
        const QString term = QStringLiteral("1000000000000000");
        const QString expression = term + (QStringLiteral("+") + term).repeated(1999);
        QVERIFY(expression.size() > 32767);
        QApplication::clipboard()->setText(expression);
        w->edtExpression->clear();
        w->edtExpression->paste();
        QCOMPARE(w->edtExpression->text().size(), expression.size());
        w->btnCalcClick();
        QTRY_COMPARE_WITH_TIMEOUT(w->edtResult->text(), QStringLiteral("2000000000000000000.00"), 20000);
        QCOMPARE(w->memHistory->toPlainText(), expression + QStringLiteral("=2000000000000000000.00"));
    }

    // The expression replaced while its calculation runs: the result, the history line and the clipboard
    // never show the old expression's value.
    void anExpressionEditedDuringItsCalculationShowsNoStaleResult() {
        w->edtResult->setText(QStringLiteral("0"));
        QTimer::singleShot(0, w, [this] { w->edtExpression->setText(QStringLiteral("1+1")); });
        Calculate(LongSum());
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(!w->findChild<TBackgroundWork*>()->IsBusy(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(w->edtResult->text(), QStringLiteral("0"));
        QCOMPARE(w->memHistory->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(w->edtExpression->text(), QStringLiteral("1+1"));
    }

    void buttonsNameTheirShortcuts() {
        QVERIFY(w->btnCalc->toolTip().contains(QStringLiteral("F5")));
        QVERIFY(w->btnSaveas->toolTip().contains(QStringLiteral("Ctrl+S")));
    }
};

QTEST_MAIN(CalculationWindowTest)
#include "calculation_window_test.moc"
