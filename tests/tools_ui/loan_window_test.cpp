// The loan window: its inputs and lists, both schedules of the standard case, 0 years, the invalid-rate
// message, the key filter, an overflow through the error report, the CSV export and a 99-year schedule.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/ScheduleModel.h"
#include "tools/ui/SchedulePage.h"
#include "tools/ui/U_ToolLoanCalc.h"

class LoanWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<TfrmToolLoanCalc> w;

    void Calculate(int amount, int years, const QString& rate, int discount = 6) {
        w->spnDkje->setValue(amount);
        w->spnDknx->setValue(years);
        w->edtDknll->setText(rate);
        w->drpLlzk->setCurrentIndex(discount);
        w->btnCalc->click();
        QVERIFY(WaitForWork(w->Work()));
    }

    static QStringList Row(const QTableView* list, int row) {
        QStringList cells;
        for (int column = 0; column < 7; ++column) cells << list->model()->index(row, column).data().toString();
        return cells;
    }

    QStringList Totals() const {
        return {w->edtDebxZhkje->text(), w->edtDebxZzflx->text(), w->edtDebjZhkje->text(), w->edtDebjZzflx->text()};
    }

private slots:
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        w = std::make_unique<TfrmToolLoanCalc>(*dialogs);
    }
    void cleanup() { w.reset(); }

    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("贷款计算器"));
        QCOMPARE(w->spnDkje->value(), 0);
        QCOMPARE(w->spnDkje->maximum(), 99999999);
        QCOMPARE(w->spnDknx->value(), 20);
        QCOMPARE(w->spnDknx->maximum(), 99);
        QCOMPARE(w->edtDknll->text(), QStringLiteral("4.90"));
        QCOMPARE(w->drpLlzk->count(), 17);
        QCOMPARE(w->drpLlzk->currentIndex(), 6);
        QCOMPARE(w->drpLlzk->currentText(), QStringLiteral("基准"));
        QCOMPARE(w->drpLlzk->itemText(0), QStringLiteral("1.6 倍"));
        QCOMPARE(w->drpLlzk->itemText(16), QStringLiteral("5 折"));
        QCOMPARE(w->btnCalc->text(), QStringLiteral("计算(&C)"));
        QCOMPARE(w->pgcLoan->currentIndex(), 0);
        QCOMPARE(w->pgcLoan->tabText(0), QStringLiteral("  等额本息  "));
        QCOMPARE(w->pgcLoan->tabText(1), QStringLiteral("  等额本金  "));
        QCOMPARE(Totals(), QStringList({"0", "0", "0", "0"}));
        w->show();
        QVERIFY(w->minimumSize() != w->maximumSize());
    }

    void listLayout() {
        const QStringList captions{"月份",         "本月还款(元)",     "本月本金(元)",
                                   "本月利息(元)", "已还本金总额(元)", "已还利息总额(元)",
                                   "累计还款(元)"};
        const int widths[7] = {100, 100, 100, 100, 115, 115, 110};
        Calculate(1, 1, "12");
        for (QTableView* list : {w->lvwDebx, w->lvwDebj}) {
            QVERIFY(list->showGrid());
            QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(list->verticalHeader()->defaultSectionSize(), 20);
            QCOMPARE(list->rowHeight(0), 20);
            for (int column = 0; column < 7; ++column) {
                QCOMPARE(list->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
                QCOMPARE(list->columnWidth(column), widths[column]);
                const auto alignment =
                    list->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
                QCOMPARE(bool(alignment & Qt::AlignRight), column > 0);
            }
        }
    }

    void standardLoan() {
        Calculate(100, 20, "4.90");
        QCOMPARE(w->lvwDebx->model()->rowCount(), 240);
        QCOMPARE(w->lvwDebj->model()->rowCount(), 240);
        QCOMPARE(Row(w->lvwDebx, 0),
                 QStringList({" 第 1 个月", "6544.44", "2461.11", "4083.33", "2461.11", "4083.33", "6544.44"}));
        QCOMPARE(Row(w->lvwDebx, 239),
                 QStringList({" 第 240 个月", "6544.44", "6517.83", "26.61", "1000000.00", "570665.72", "1570665.72"}));
        QCOMPARE(Row(w->lvwDebj, 0),
                 QStringList({" 第 1 个月", "8250.00", "4166.67", "4083.33", "4166.67", "4083.33", "8250.00"}));
        QCOMPARE(Row(w->lvwDebj, 1).mid(1, 3), QStringList({"8232.99", "4166.67", "4066.32"}));
        QCOMPARE(Row(w->lvwDebj, 239),
                 QStringList({" 第 240 个月", "4183.68", "4166.67", "17.01", "1000000.00", "492041.67", "1492041.67"}));
        QCOMPARE(Totals(), QStringList({"1570665.72", "570665.72", "1492041.67", "492041.67"}));
    }

    void smallLoanAndMultiplier_data() {
        QTest::addColumn<int>("discount");
        QTest::addColumn<QString>("debxPayment");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("1 万元, 1 year, 12 %")
            << 6 << "888.49" << QStringList{"10661.85", "661.85", "10650.00", "650.00"};
        QTest::newRow("half the rate (5 折) is 6 %")
            << 16 << "860.66" << QStringList{"10327.97", "327.97", "10325.00", "325.00"};
    }
    void smallLoanAndMultiplier() {
        QFETCH(int, discount);
        QFETCH(QString, debxPayment);
        QFETCH(QStringList, totals);
        Calculate(1, 1, "12", discount);
        QCOMPARE(w->lvwDebx->model()->rowCount(), 12);
        QCOMPARE(Row(w->lvwDebx, 0).at(1), debxPayment);
        QCOMPARE(Totals(), totals);
    }

    void zeroYearsAndZeroAmount() {
        Calculate(0, 0, "4.90");
        QCOMPARE(w->lvwDebx->model()->rowCount(), 0);
        QCOMPARE(w->lvwDebj->model()->rowCount(), 0);
        QCOMPARE(Totals(), QStringList({"0.00", "0.00", "0.00", "0.00"}));
        Calculate(0, 1, "4.90");
        QCOMPARE(Row(w->lvwDebj, 11).mid(1), QStringList(6, "0.00"));
        QCOMPARE(Row(w->lvwDebx, 11).mid(1), QStringList(6, "0.00"));
    }

    void invalidRate_data() {
        QTest::addColumn<QString>("rate");
        QTest::newRow("empty") << "";
        QTest::newRow("two points in a row") << "4..9";
        QTest::newRow("1.2.3") << "1.2.3";
    }
    void invalidRate() {
        QFETCH(QString, rate);
        Calculate(1, 1, "12");
        Calculate(1, 1, rate);
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("贷款年利率必须为有效的数字格式。")});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("消息"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
        QCOMPARE(w->lvwDebx->model()->rowCount(), 0);
        QCOMPARE(w->lvwDebj->model()->rowCount(), 0);
        QCOMPARE(Totals(), QStringList({"10661.85", "661.85", "10650.00", "650.00"}));
    }

    void overflowGoesToTheErrorReport() {
        Calculate(1, 1, "12");
        Calculate(1, 1, "1e400");
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("还款金额超出计算范围。")});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("Numlet"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Critical);
        QCOMPARE(w->lvwDebx->model()->rowCount(), 0);
        QCOMPARE(w->lvwDebj->model()->rowCount(), 0);
        QCOMPARE(Totals(), QStringList({"10661.85", "661.85", "10650.00", "650.00"}));
    }

    void rateKeyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and point pass") << "4.90"
                                               << "4.90";
        QTest::newRow("sign, exponent, comma, blank discarded") << "-5e1, 2"
                                                                << "512";
    }
    void rateKeyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        w->edtDknll->clear();
        QTest::keyClicks(w->edtDknll, typed);
        QCOMPARE(w->edtDknll->text(), kept);
    }

    void csvExport() {
        Calculate(100, 20, "4.90");
        QTemporaryDir folder;
        const QString debxPath = folder.filePath("debx.csv");
        const QString debjPath = folder.filePath("debj.csv");
        dialogs->fileAnswers = {debxPath, debjPath};
        w->tabDebx->ExportButton->click();
        w->tabDebj->ExportButton->click();
        QCOMPARE(w->tabDebx->ExportButton->text(), QStringLiteral("导出CSV…"));
        QCOMPARE(dialogs->asked.front().start, QStringLiteral("等额本息.csv"));
        for (const auto& [path, last] :
             {std::pair{debxPath, QByteArray(" 第 240 个月,6544.44,6517.83,26.61,1000000.00,570665.72,1570665.72")},
              std::pair{debjPath, QByteArray(" 第 240 个月,4183.68,4166.67,17.01,1000000.00,492041.67,1492041.67")}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            const QList<QByteArray> lines = bytes.mid(3).split('\n');
            QCOMPARE(lines.size(), 242);  // captions, 240 months, nothing after the last CR LF
            QCOMPARE(
                QString::fromUtf8(lines[0]),
                QStringLiteral(
                    "月份,本月还款(元),本月本金(元),本月利息(元),已还本金总额(元),已还利息总额(元),累计还款(元)\r"));
            QCOMPARE(lines[240], last + "\r");
            QVERIFY(lines[241].isEmpty());
        }
    }

    void ninetyNineYears() {
        Calculate(99999999, 99, "4.90", 0);
        QCOMPARE(w->lvwDebx->model()->rowCount(), 1188);
        QCOMPARE(w->lvwDebj->model()->rowCount(), 1188);
        QCOMPARE(Row(w->lvwDebj, 1187).at(0), QStringLiteral(" 第 1188 个月"));
        QCOMPARE(Row(w->lvwDebj, 1187).at(4), QStringLiteral("999999990000.00"));
    }

    void cancelledCalculationKeepsTheSchedules() {
        Calculate(1, 1, "12");
        w->spnDknx->setValue(99);
        w->btnCalc->click();
        w->Work()->Cancel();
        QVERIFY(WaitForWork(w->Work()));
        QCOMPARE(w->lvwDebx->model()->rowCount(), 12);
        QCOMPARE(Totals(), QStringList({"10661.85", "661.85", "10650.00", "650.00"}));
    }
};

QTEST_MAIN(LoanWindowTest)
#include "loan_window_test.moc"
