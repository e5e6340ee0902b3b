// The long-integer window: empty-field messages, the key filter, the operations, a million digits, saving and
// copying, and the background work behind it (progress after half a second, Cancel, errors, closing).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/U_ToolLongIntCalc.h"

class LongIntWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<TfrmToolLongIntCalc> w;

    QRadioButton* Operation(const QString& name) const {
        return name == "sub" ? w->radSub : name == "mul" ? w->radMul : name == "div" ? w->radDiv : w->radAdd;
    }

    void Calculate(const QString& a, const QString& operation, const QString& b) {
        w->edtNum1->setText(a);
        w->edtNum2->setText(b);
        Operation(operation)->setChecked(true);
        w->btnCalculate->click();
        QVERIFY(WaitForWork(w->Work()));
    }

private slots:
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        w = std::make_unique<TfrmToolLongIntCalc>(*dialogs);
    }
    void cleanup() { w.reset(); }

    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("无限位整数四则运算"));
        QCOMPARE(w->edtNum1->text(), QStringLiteral("1"));
        QCOMPARE(w->edtNum2->text(), QStringLiteral("1"));
        QVERIFY(w->radAdd->isChecked());
        QCOMPARE(w->radAdd->text() + w->radSub->text() + w->radMul->text() + w->radDiv->text(),
                 QStringLiteral("加法减法乘法除法"));
        QCOMPARE(w->btnCalculate->text(), QStringLiteral("计算"));
        QVERIFY(w->edtResult->toPlainText().isEmpty());
        QCOMPARE(w->edtResult->palette().color(QPalette::Base), QColor(0xF3, 0xF3, 0xF3));
        w->show();
        QVERIFY(!w->isModal());
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }

    void emptyFieldMessages_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty: the first field is named") << ""
                                                              << ""
                                                              << "请输入整数一!";
        QTest::newRow("blanks only count as empty") << "   "
                                                    << "5"
                                                    << "请输入整数一!";
        QTest::newRow("second empty") << "5"
                                      << ""
                                      << "请输入整数二!";
        QTest::newRow("second blanks") << "5"
                                       << " \t"
                                       << "请输入整数二!";
    }
    void emptyFieldMessages() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        Calculate("2", "add", "3");
        QCOMPARE(w->edtResult->toPlainText(), QStringLiteral("5"));
        Calculate(first, "mul", second);
        QCOMPARE(dialogs->messages(), QStringList{message});
        const auto& asked = dialogs->asked.front();
        QCOMPARE(asked.title, QStringLiteral("无限位整数四则运算"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(w->edtResult->toPlainText(), QStringLiteral("5"));
    }

    void operations_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("leading zeros") << "0012"
                                       << "add"
                                       << "1"
                                       << "13";
        QTest::newRow("twenty nines + 1") << QString(20, '9') << "add"
                                          << "1"
                                          << "1" + QString(20, '0');
        QTest::newRow("negative difference") << "5"
                                             << "sub"
                                             << "12"
                                             << "-7";
        QTest::newRow("equal operands") << "12"
                                        << "sub"
                                        << "12"
                                        << "0";
        QTest::newRow("fractions multiplied") << "1.20"
                                              << "mul"
                                              << "2.50"
                                              << "3";
        QTest::newRow("budget = longer text: 10/3") << "10"
                                                    << "div"
                                                    << "3"
                                                    << "3.3";
        QTest::newRow("1000000/7") << "1000000"
                                   << "div"
                                   << "7"
                                   << "142857.1";
        QTest::newRow("divisor zero") << "123"
                                      << "div"
                                      << "0"
                                      << "0";
        QTest::newRow("pasted blank and letter count as 0") << "1 2"
                                                            << "add"
                                                            << "a"
                                                            << "102";
        QTest::newRow("a Chinese character is two zero digits") << "1中"
                                                                << "add"
                                                                << "0"
                                                                << "100";
    }
    void operations() {
        QFETCH(QString, a);
        QFETCH(QString, operation);
        QFETCH(QString, b);
        QFETCH(QString, result);
        Calculate(a, operation, b);
        QCOMPARE(w->edtResult->toPlainText(), result);
        QVERIFY(dialogs->asked.empty());
    }

    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits pass") << "0123456789"
                                     << "0123456789";
        QTest::newRow("point, signs, letters, blanks are discarded") << "1.5-2+a b"
                                                                     << "152";
        QTest::newRow("full-width digits and Chinese are discarded") << "1２3中"
                                                                     << "13";
    }
    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        for (QLineEdit* field : {w->edtNum1, w->edtNum2}) {
            field->clear();
            TypeText(field, typed);
            QCOMPARE(field->text(), kept);
        }
    }

    void backspacePassesAndPasteIsNotFiltered() {
        w->edtNum1->clear();
        QTest::keyClicks(w->edtNum1, "123");
        QTest::keyClick(w->edtNum1, Qt::Key_Backspace);
        QCOMPARE(w->edtNum1->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("-4.5x"));
        QTest::keyClick(w->edtNum1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->edtNum1->text(), QStringLiteral("12-4.5x"));
        QTest::keyClick(w->edtNum1, Qt::Key_Return);
        QCOMPARE(w->edtNum1->text(), QStringLiteral("12-4.5x"));
    }

    void millionDigitProduct() {
        Calculate(QString(1000000, '9'), "mul", QString(1000000, '9'));
        const QString& result = w->edtResult->toPlainText();
        QCOMPARE(result.size(), 2000000);
        QCOMPARE(result.left(3), QStringLiteral("999"));
        QCOMPARE(result.mid(999999, 2), QStringLiteral("80"));
        QCOMPARE(result.right(2), QStringLiteral("01"));
        QVERIFY(w->edtResult->rowCount() > 1000);
        QVERIFY(w->edtResult->verticalScrollBar()->maximum() > 0);
    }

    void cancelledOperationChangesNothing() {
        Calculate("6", "mul", "7");
        w->edtNum1->setText(QString(1000000, '7'));
        w->edtNum2->setText(QString(1000000, '3'));
        w->radDiv->setChecked(true);
        w->btnCalculate->click();
        QVERIFY(w->Work()->IsBusy());
        QVERIFY(!w->btnCalculate->isEnabled());
        w->Work()->Cancel();
        QVERIFY(w->btnCalculate->isEnabled());
        QVERIFY(WaitForWork(w->Work()));
        QCOMPARE(w->edtResult->toPlainText(), QStringLiteral("42"));
        QCOMPARE(w->edtNum1->text().size(), 1000000);
        QVERIFY(dialogs->asked.empty());
    }

    void copyAndSaveTheResult() {
        Calculate("123456789", "mul", "1000");
        w->btnCopyResult->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123456789000"));
        QTemporaryDir folder;
        const QString path = folder.filePath("result.txt");
        dialogs->fileAnswers.push_back(path);
        w->btnSaveResult->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("123456789000"));
        QCOMPARE(dialogs->asked.back().kind, QStringLiteral("save"));
    }

    void saveIntoAMissingFolderReportsAndWritesNothing() {
        Calculate("1", "add", "1");
        QTemporaryDir folder;
        dialogs->fileAnswers.push_back(folder.filePath("missing/result.txt"));
        w->btnSaveResult->click();
        QCOMPARE(dialogs->messages().size(), 1);
        QVERIFY(dialogs->messages().front().startsWith(QStringLiteral("无法写入文件 ")));
        QVERIFY(!QFile::exists(folder.filePath("missing/result.txt")));
    }

    void cancellingSaveWritesNothing() {
        w->btnSaveResult->click();
        QCOMPARE(dialogs->asked.size(), size_t(1));
        QCOMPARE(dialogs->asked.front().kind, QStringLiteral("save"));
    }

    // The background work itself, with work that runs until it is cancelled.
    void progressBoxAfterHalfASecondAndItsCancel() {
        QPushButton trigger;
        QWidget window;
        window.show();
        TBackgroundWork work(&window, *dialogs, &trigger);
        QSignalSpy finished(&work, &TBackgroundWork::Finished);
        bool delivered = false;
        work.Run<int>(
            [](const TCancelFlag& cancel) {
                for (int i = 0; i < 3000 && !cancel; ++i) QThread::msleep(5);
                return 1;
            },
            [&delivered](int) { delivered = true; });
        QElapsedTimer started;
        started.start();
        QVERIFY(!trigger.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(window.cursor().shape(), Qt::BusyCursor, 2000);
        QTest::qWait(200);
        if (started.elapsed() < TBackgroundWork::kProgressDelayMs - 50) QVERIFY(!work.Progress());
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        auto* cancelButton = work.Progress()->findChild<QPushButton*>();
        QVERIFY(cancelButton);
        QCOMPARE(cancelButton->text(), QStringLiteral("取消"));
        cancelButton->click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(trigger.isEnabled());
        QVERIFY(!work.Progress());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(WaitForWork(&work));
        QVERIFY(!delivered);
    }

    void theBoxComesBackForTheNextLongWorkAndNeverByItself() {
        QWidget window;
        window.show();
        TBackgroundWork work(&window, *dialogs, nullptr);
        const auto runUntilCancelled = [&work] {
            work.Run<int>(
                [](const TCancelFlag& cancel) {
                    for (int i = 0; i < 3000 && !cancel; ++i) QThread::msleep(5);
                    return 1;
                },
                [](int) {});
        };
        runUntilCancelled();
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        work.Progress()->findChild<QPushButton*>()->click();
        QVERIFY(!work.Progress());
        runUntilCancelled();
        QTRY_VERIFY_WITH_TIMEOUT(work.Progress() != nullptr, 2000);
        QVERIFY(work.Progress()->isVisible());
        QVERIFY(!work.Progress()->wasCanceled());
        auto* box = work.Progress();
        work.Cancel();
        QVERIFY(!box->isVisible());
        // Past the 4 seconds after which a progress box may show itself on its own.
        QTest::qWait(4500);
        QVERIFY(!box->isVisible());
        QVERIFY(WaitForWork(&work));
    }

    void quickWorkShowsNoProgressBox() {
        QWidget window;
        TBackgroundWork work(&window, *dialogs, nullptr);
        int value = 0;
        work.Run<int>([](const TCancelFlag&) { return 7; }, [&value](int v) { value = v; });
        QVERIFY(WaitForWork(&work));
        QCOMPARE(value, 7);
        QVERIFY(!work.Progress());
    }

    void anErrorGoesToTheGeneralReport() {
        QWidget window;
        TBackgroundWork work(&window, *dialogs, nullptr);
        QSignalSpy failed(&work, &TBackgroundWork::Failed);
        work.Run<int>([](const TCancelFlag&) -> int { throw std::runtime_error("Floating point overflow"); },
                      [](int) { QFAIL("no result after an error"); });
        QVERIFY(WaitForWork(&work));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("Floating point overflow.")});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("Numlet"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Critical);
    }

    void destroyingTheWindowDuringWorkNeitherHangsNorDelivers() {
        auto window = std::make_unique<QWidget>();
        auto* work = new TBackgroundWork(window.get(), *dialogs, nullptr);
        bool delivered = false;
        work->Run<int>(
            [](const TCancelFlag& cancel) {
                for (int i = 0; i < 6000 && !cancel; ++i) QThread::msleep(5);
                return 1;
            },
            [&delivered](int) { delivered = true; });
        QTest::qWait(100);
        QElapsedTimer timer;
        timer.start();
        window.reset();
        QVERIFY(timer.elapsed() < 5000);
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    // An operand edited while a long product is worked out: the product of the old operands never shows.
    void anOperandEditedDuringTheWorkShowsNoStaleResult_data() {
        QTest::addColumn<bool>("changeOperator");
        QTest::newRow("operand") << false;
        QTest::newRow("operator") << true;
    }
    void anOperandEditedDuringTheWorkShowsNoStaleResult() {
        QFETCH(bool, changeOperator);
        w->show();
        w->edtNum1->setText(QString(400000, '7'));
        w->edtNum2->setText(QString(400000, '3'));
        w->radMul->setChecked(true);
        QTimer::singleShot(0, w.get(), [this, changeOperator] {
            if (changeOperator)
                w->radAdd->setChecked(true);
            else
                w->edtNum2->setText(QStringLiteral("2"));
        });
        w->btnCalculate->click();
        QVERIFY(WaitForWork(w->Work()));
        QVERIFY(w->edtResult->toPlainText().isEmpty());
        QVERIFY(dialogs->asked.empty());
        Calculate(QStringLiteral("21"), changeOperator ? QStringLiteral("add") : QStringLiteral("mul"),
                  QStringLiteral("2"));
        QCOMPARE(w->edtResult->toPlainText(), changeOperator ? QStringLiteral("23") : QStringLiteral("42"));
    }

    void closingTheWindowDuringAMillionDigitDivision() {
        w->edtNum1->setText(QString(1000000, '7'));
        w->edtNum2->setText(QString(500000, '3'));
        w->radDiv->setChecked(true);
        w->show();
        w->btnCalculate->click();
        w->close();
        QVERIFY(!w->isVisible());
        w.reset();
    }
};

QTEST_MAIN(LongIntWindowTest)
#include "longint_window_test.moc"
