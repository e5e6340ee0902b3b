// The loan window: its inputs and lists, both schedules against exact arithmetic, 0 years, the Chinese refusals in
// its own warning box, the key filter, Enter, the CSV export and a 99-year schedule.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "common/gui/FileExport.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/tools_ui/DecimalReference.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tests/tools_ui/ToolWindowTesting.h"
#include "tools/ui/ScheduleModel.h"
#include "tools/ui/SchedulePage.h"
#include "tools/ui/U_ToolLoanCalc.h"

// Tests drive the loan window through its widgets and wait for its background calculation. The
// results are checked against fixed strings and against exact GMP rational arithmetic.
class LoanWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<TfrmToolLoanCalc> w;

    // Sets all four inputs, clicks Calculate and waits for the work to finish. A timeout fails
    // through QVERIFY, which returns only from this helper, so the calling test carries on and
    // then fails on its own checks.
    void Calculate(int amount, int years, const QString& rate, int discount = 6) {
        spnDkje(*w)->setValue(amount);
        spnDknx(*w)->setValue(years);
        edtDknll(*w)->setText(rate);
        drpLlzk(*w)->setCurrentIndex(discount);
        btnCalc(*w)->click();
        QVERIFY(WaitForWork(w->Work()));
    }

    // Reads the display text of all seven columns of one row through the model, independent of
    // what is visible on screen.
    static QStringList Row(const QTableView* list, int row) {
        QStringList cells;
        for (int column = 0; column < 7; ++column) cells << list->model()->index(row, column).data().toString();
        return cells;
    }

    // The exact amount rounded half away from zero to the cent, as "%.2f" writes it.
    static QString Cents(const TRational& amount) {
        mpz_t cents, remainder;
        mpz_inits(cents, remainder, nullptr);
        mpz_mul_ui(cents, mpq_numref(amount.q), 200);
        mpz_tdiv_q(cents, cents, mpq_denref(amount.q));
        mpz_add_ui(cents, cents, 1);
        mpz_tdiv_q_ui(cents, cents, 2);
        // Per GMP, mpz_get_str needs room for mpz_sizeinbase digits plus a sign and a terminator.
        // Any slack left is cut off by c_str() at the first NUL.
        std::string text(mpz_sizeinbase(cents, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, cents);
        mpz_clears(cents, remainder, nullptr);
        // Padding to three digits keeps a whole-number part: 5 cents becomes "005" and then
        // "0.05".
        QString digits = QString::fromLatin1(text.c_str()).rightJustified(3, '0');
        return digits.insert(digits.size() - 2, '.');
    }

    // Used to plant an existing file, so the export has to ask before replacing it.
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Returns an empty array when the file cannot be opened, so a missing file simply compares
    // unequal.
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Fixed order: equal-instalment total, equal-instalment interest, equal-principal total,
    // equal-principal interest.
    QStringList Totals() const {
        return {edtDebxZhkje(*w)->text(), edtDebxZzflx(*w)->text(), edtDebjZhkje(*w)->text(), edtDebjZzflx(*w)->text()};
    }

private slots:
    void init() {
        dialogs = std::make_unique<TScriptedDialogs>();
        w = std::make_unique<TfrmToolLoanCalc>(*dialogs);
    }
    // Destroys the window after each test, before init builds the next one.
    void cleanup() { w.reset(); }

    // Before any calculation the totals show an unformatted "0", not "0.00". Unlike the converter
    // windows, this window can be resized.
    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("贷款计算器"));
        QCOMPARE(spnDkje(*w)->value(), 0);
        QCOMPARE(spnDkje(*w)->maximum(), 99999999);
        QCOMPARE(spnDknx(*w)->value(), 20);
        QCOMPARE(spnDknx(*w)->maximum(), 99);
        QCOMPARE(edtDknll(*w)->text(), QStringLiteral("4.90"));
        QCOMPARE(drpLlzk(*w)->count(), 17);
        QCOMPARE(drpLlzk(*w)->currentIndex(), 6);
        QCOMPARE(drpLlzk(*w)->currentText(), QStringLiteral("基准"));
        QCOMPARE(drpLlzk(*w)->itemText(0), QStringLiteral("1.6 倍"));
        QCOMPARE(drpLlzk(*w)->itemText(16), QStringLiteral("5 折"));
        QCOMPARE(btnCalc(*w)->text(), QStringLiteral("计算(&C)"));
        QCOMPARE(pgcLoan(*w)->currentIndex(), 0);
        QCOMPARE(pgcLoan(*w)->tabText(0), QStringLiteral("  等额本息  "));
        QCOMPARE(pgcLoan(*w)->tabText(1), QStringLiteral("  等额本金  "));
        QCOMPARE(Totals(), QStringList({"0", "0", "0", "0"}));
        w->show();
        QVERIFY(w->minimumSize() != w->maximumSize());
    }

    void listLayout() {
        const QStringList captions{"月份",         "本月还款(元)",     "本月本金(元)",
                                   "本月利息(元)", "已还本金总额(元)", "已还利息总额(元)",
                                   "累计还款(元)"};
        // Column widths in pixels for the seven columns, in caption order.
        const int widths[7] = {100, 100, 100, 100, 115, 115, 110};
        // Calculating one year gives the lists a row 0, so height and alignment can be read from
        // real cells.
        Calculate(1, 1, "12");
        for (QTableView* list : {lvwDebx(*w), lvwDebj(*w)}) {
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
                // Only the month column is left unaligned on the right; every money column is
                // right-aligned.
                QCOMPARE(bool(alignment & Qt::AlignRight), column > 0);
            }
        }
    }

    void standardLoan() {
        // The amount field is in units of 10000, so 100 means a principal of 1000000.00. Twenty
        // years gives 240 monthly rows.
        Calculate(100, 20, "4.90");
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 240);
        QCOMPARE(lvwDebj(*w)->model()->rowCount(), 240);
        QCOMPARE(Row(lvwDebx(*w), 0),
                 QStringList({" 第 1 个月", "6544.44", "2461.11", "4083.33", "2461.11", "4083.33", "6544.44"}));
        QCOMPARE(Row(lvwDebx(*w), 239),
                 QStringList({" 第 240 个月", "6544.44", "6517.83", "26.61", "1000000.00", "570665.72", "1570665.72"}));
        QCOMPARE(Row(lvwDebj(*w), 0),
                 QStringList({" 第 1 个月", "8250.00", "4166.67", "4083.33", "4166.67", "4083.33", "8250.00"}));
        // In equal principal the interest falls every month. Month 2 pays 4083.33 − 4066.32 =
        // 17.01 less interest, which is 4166.67 of repaid principal × 4.90 % / 12.
        QCOMPARE(Row(lvwDebj(*w), 1).mid(1, 3), QStringList({"8232.99", "4166.67", "4066.32"}));
        QCOMPARE(Row(lvwDebj(*w), 239),
                 QStringList({" 第 240 个月", "4183.68", "4166.67", "17.01", "1000000.00", "492041.67", "1492041.67"}));
        QCOMPARE(Totals(), QStringList({"1570665.72", "570665.72", "1492041.67", "492041.67"}));
    }

    // Index 6 is the base rate ("基准") and index 16 is "5 折", which halves 12 % to 6 %.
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
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 12);
        QCOMPARE(Row(lvwDebx(*w), 0).at(1), debxPayment);
        QCOMPARE(Totals(), totals);
    }

    // Zero years yields no rows and totals of "0.00". A zero amount over one year still yields 12
    // rows, all "0.00".
    void zeroYearsAndZeroAmount() {
        Calculate(0, 0, "4.90");
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 0);
        QCOMPARE(lvwDebj(*w)->model()->rowCount(), 0);
        QCOMPARE(Totals(), QStringList({"0.00", "0.00", "0.00", "0.00"}));
        Calculate(0, 1, "4.90");
        QCOMPARE(Row(lvwDebj(*w), 11).mid(1), QStringList(6, "0.00"));
        QCOMPARE(Row(lvwDebx(*w), 11).mid(1), QStringList(6, "0.00"));
    }

    // The totals of both methods against exact rational arithmetic, rounded half away from zero to the cent:
    // equal principal pays P·r·(n+1)/2 interest, equal instalments n payments of P·r·q^n/(q^n − 1).
    void totalsAgreeWithExactArithmetic_data() {
        // The discount column indexes drpLlzk, so it matches the multipliers table in the test
        // below.
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("discount");
        QTest::newRow("100, 20 years, 4.90") << 100 << 20 << "4.90" << 6;
        QTest::newRow("1, 1 year, 12") << 1 << 1 << "12" << 6;
        QTest::newRow("35, 30 years, 5.88 at 1.1") << 35 << 30 << "5.88" << 5;
        QTest::newRow("7, 5 years, 3.25 at 8.5 折") << 7 << 5 << "3.25" << 9;
        QTest::newRow("250, 25 years, 4.165 at 7 折") << 250 << 25 << "4.165" << 12;
        // 99 years means 1188 months, so q^n is taken to the 1188th power. A rate of 0.01 at 1.6
        // times keeps the monthly rate tiny.
        QTest::newRow("1, 99 years, 0.01 at 1.6") << 1 << 99 << "0.01" << 0;
        // The largest amount the spin box allows, at half the rate.
        QTest::newRow("99999999, 10 years, 6.15 at 5 折") << 99999999 << 10 << "6.15" << 16;
    }
    void totalsAgreeWithExactArithmetic() {
        QFETCH(int, amount);
        QFETCH(int, years);
        QFETCH(QString, rate);
        QFETCH(int, discount);
        // These multipliers follow drpLlzk's order: index 0 is 1.6 ("1.6 倍"), index 6 is 1 ("基准")
        // and index 16 is 0.5 ("5 折").
        static const char* const multipliers[] = {"1.6",  "1.5", "1.4",  "1.3", "1.2",  "1.1", "1",    "0.95", "0.9",
                                                  "0.85", "0.8", "0.75", "0.7", "0.65", "0.6", "0.55", "0.5"};
        Calculate(amount, years, rate, discount);
        QVERIFY(dialogs->asked.empty());
        TRational p, r, m, n, q, qn, tmp, interest, payment;
        // Appending four zeros turns the spin box value into the principal in yuan without any
        // floating point.
        ReadDecimal(QString::number(amount) + "0000", p);
        ReadDecimal(rate, r);
        ReadDecimal(QString::fromLatin1(multipliers[discount]), m);
        ReadDecimal(QString::number(years * 12), n);
        // The monthly rate is rate × multiplier / 1200, turning an annual percentage into a
        // monthly fraction. For example, 12 × 1 / 1200 = 0.01.
        mpq_mul(r.q, r.q, m.q);
        ReadDecimal(QStringLiteral("1200"), tmp);
        mpq_div(r.q, r.q, tmp.q);  // monthly rate
        // Equal principal.
        ReadDecimal(QString::number(years * 12 + 1), tmp);
        // Checked with 1, 1 year, 12 %: 10000 × 0.01 × 13 / 2 = 650, which matches the totals
        // "650.00" and "10650.00".
        mpq_mul(interest.q, p.q, r.q);
        mpq_mul(interest.q, interest.q, tmp.q);
        ReadDecimal(QStringLiteral("2"), tmp);
        mpq_div(interest.q, interest.q, tmp.q);
        mpq_add(payment.q, p.q, interest.q);
        QCOMPARE(edtDebjZhkje(*w)->text(), Cents(payment));
        QCOMPARE(edtDebjZzflx(*w)->text(), Cents(interest));
        // Equal instalments.
        ReadDecimal(QStringLiteral("1"), q);
        mpq_add(q.q, q.q, r.q);
        ReadDecimal(QStringLiteral("1"), qn);
        // q^n is built by n exact multiplications, so there is no rounding before Cents.
        for (int k = 0; k < years * 12; ++k) mpq_mul(qn.q, qn.q, q.q);
        ReadDecimal(QStringLiteral("1"), tmp);
        mpq_sub(tmp.q, qn.q, tmp.q);
        mpq_mul(payment.q, p.q, r.q);
        mpq_mul(payment.q, payment.q, qn.q);
        mpq_div(payment.q, payment.q, tmp.q);
        // The total repaid is n monthly payments. For 10000 at 0.01 over 12 months that is 12 ×
        // 888.4879 = 10661.85, so the interest is 661.85.
        mpq_mul(payment.q, payment.q, n.q);
        mpq_sub(interest.q, payment.q, p.q);
        QCOMPARE(edtDebxZhkje(*w)->text(), Cents(payment));
        QCOMPARE(edtDebxZzflx(*w)->text(), Cents(interest));
    }

    // Refusals in the window's own warning box; both lists and all four totals are cleared, so no figure of
    // an earlier input stays beside the message.
    void refusals_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "贷款年利率必须为有效的数字格式。";
        QTest::newRow("two points in a row") << "4..9"
                                             << "贷款年利率必须为有效的数字格式。";
        QTest::newRow("1.2.3") << "1.2.3"
                               << "贷款年利率必须为有效的数字格式。";
        QTest::newRow("negative") << "-1"
                                  << "贷款年利率不能为负数。";
        QTest::newRow("beyond the range") << "1e5000"
                                          << "数字超出范围: 1e5000";
        // "1e400" is read as a number but leaves the amounts beyond what can be calculated, so a
        // different message from "1e5000" is expected.
        QTest::newRow("amounts overflow") << "1e400"
                                          << "还款金额超出计算范围。";
        // 40000 decimals pass QLineEdit's default maxLength untouched. They are refused for having
        // more than 12 decimals, not cut to fit.
        QTest::newRow("a paste beyond 32767 characters")
            << "4." + QString(40000, '9') << "贷款年利率最多保留12位小数。";
    }
    void refusals() {
        QFETCH(QString, rate);
        QFETCH(QString, message);
        // A good calculation first fills both lists and the totals, so the refusal must visibly
        // clear them.
        Calculate(1, 1, "12");
        Calculate(1, 1, rate);
        QCOMPARE(edtDknll(*w)->text(), rate);
        QCOMPARE(dialogs->messages(), QStringList{message});
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("贷款计算器"));
        QCOMPARE(dialogs->asked.front().icon, QMessageBox::Warning);
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 0);
        QCOMPARE(lvwDebj(*w)->model()->rowCount(), 0);
        // Cleared totals are empty strings, unlike the "0" shown before any calculation.
        QCOMPARE(Totals(), QStringList({"", "", "", ""}));
    }

    void typedValuesAreRefusedNotChanged_data() {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("100 years") << false << "100" << 10 << "贷款年限只能是0到99之间的整数: 100";
        // Tracing the keys: the selected "0" is replaced by 1. The point is refused at once,
        // quoting "1.", and then 5 gives 15.
        QTest::newRow("an amount of 1.5") << true << "1.5" << 15 << "贷款金额只能是0到99999999之间的整数: 1.";
        // Eight digits reach 12345678. The ninth would pass 99999999 and is refused, leaving the
        // value at 12345678.
        QTest::newRow("nine digits") << true << "123456789" << 12345678
                                     << "贷款金额只能是0到99999999之间的整数: 123456789";
    }
    void typedValuesAreRefusedNotChanged() {
        QFETCH(bool, amount);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        QSpinBox* field = amount ? spnDkje(*w) : spnDknx(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        // The refusal is reported through the dialogs after the key press, so the test polls until
        // it appears.
        QTRY_COMPARE(dialogs->messages(), QStringList{message});
        // The short wait gives a second, late message time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->asked.front().title, QStringLiteral("贷款计算器"));
        QCOMPARE(field->value(), value);
    }

    void enterComputesAndTheAmountSelectsItsText() {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(spnDkje(*w), Qt::LeftButton);
        // A mouse click into the amount selects its "0", so the typed "100" replaces it rather
        // than being appended.
        QTRY_COMPARE(spnDkje(*w)->findChild<QLineEdit*>()->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(spnDkje(*w), "100");
        QTest::keyClick(spnDkje(*w), Qt::Key_Return);
        QVERIFY(WaitForWork(w->Work()));
        QCOMPARE(spnDkje(*w)->value(), 100);
        // This is the same total as standardLoan, so Return ran the full calculation.
        QCOMPARE(edtDebxZhkje(*w)->text(), QStringLiteral("1570665.72"));
    }

    void rateKeyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and point pass") << "4.90"
                                               << "4.90";
        // The sign, the exponent letter, the comma and the blank are dropped, keeping "512".
        QTest::newRow("sign, exponent, comma, blank discarded") << "-5e1, 2"
                                                                << "512";
    }
    void rateKeyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        edtDknll(*w)->clear();
        QTest::keyClicks(edtDknll(*w), typed);
        QCOMPARE(edtDknll(*w)->text(), kept);
    }

    void csvExport() {
        Calculate(100, 20, "4.90");
        QTemporaryDir folder;
        const QString debxPath = folder.filePath("debx.csv");
        const QString debjPath = folder.filePath("debj.csv");
        dialogs->fileAnswers = {debxPath, debjPath};
        // The file answers are used in order: the first export is saved to debxPath, the second to
        // debjPath.
        tabDebx(*w)->ExportButton->click();
        tabDebj(*w)->ExportButton->click();
        QCOMPARE(tabDebx(*w)->ExportButton->text(), QStringLiteral("导出CSV…"));
        // The save dialog opens in the documents folder on the default name 等额本息.csv.
        QCOMPARE(dialogs->asked.front().start, DocumentsPath(QStringLiteral("等额本息.csv")));
        for (const auto& [path, last] :
             {std::pair{debxPath, QByteArray(" 第 240 个月,6544.44,6517.83,26.61,1000000.00,570665.72,1570665.72")},
              std::pair{debjPath, QByteArray(" 第 240 个月,4183.68,4166.67,17.01,1000000.00,492041.67,1492041.67")}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The file starts with the UTF-8 byte-order mark, which is skipped before the lines
            // are split.
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            const QList<QByteArray> lines = bytes.mid(3).split('\n');
            // Lines end in CR LF, so splitting on LF leaves "\r" at each line end and an empty
            // last piece: 1 caption line + 240 months + 1 empty piece = 242.
            QCOMPARE(lines.size(), 242);  // captions, 240 months, nothing after the last CR LF
            QCOMPARE(
                QString::fromUtf8(lines[0]),
                QStringLiteral(
                    "月份,本月还款(元),本月本金(元),本月利息(元),已还本金总额(元),已还利息总额(元),累计还款(元)\r"));
            QCOMPARE(lines[240], last + "\r");
            QVERIFY(lines[241].isEmpty());
        }
    }

    // The export through the atomic writer, with real files.
    void csvExportStartsInTheDocumentsFolder() {
        Calculate(1, 1, "12");
        tabDebx(*w)->ExportButton->click();
        QCOMPARE(dialogs->asked.front().kind, QStringLiteral("save"));
        QCOMPARE(dialogs->asked.front().start, DocumentsPath(QStringLiteral("等额本息.csv")));
        // The start path must not fall inside the program's own folder.
        QVERIFY(!dialogs->asked.front().start.startsWith(QCoreApplication::applicationDirPath() + '/'));
    }

    void csvExportAsksBeforeReplacingAFile_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the file") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void csvExportAsksBeforeReplacingAFile() {
        QFETCH(bool, replace);
        Calculate(1, 1, "12");
        QTemporaryDir folder;
        const QString path = folder.filePath("debx.csv");
        WriteBytes(path, "old");
        dialogs->fileAnswers = {path};
        dialogs->buttonAnswers = {replace ? QMessageBox::Yes : QMessageBox::No};
        tabDebx(*w)->ExportButton->click();
        // Two entries are expected: the save dialog, then the question about replacing the
        // existing file.
        QCOMPARE(dialogs->asked.size(), size_t(2));
        const auto& question = dialogs->asked.back();
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.title, QStringLiteral("贷款计算器"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.text, QStringLiteral("文件 %1 已存在。\n要替换它吗?").arg(path));
        // "No" must leave the planted bytes, and "Yes" must leave exactly the model's CSV.
        QCOMPARE(ReadBytes(path) == "old", !replace);
        if (replace) QCOMPARE(ReadBytes(path), tabDebx(*w)->Model->ToCsv());
    }

    void csvExportKeepsPermissionsAndFollowsALink() {
        Calculate(1, 1, "12");
        QTemporaryDir folder;
        const QString target = folder.filePath("target.csv");
        const QString link = folder.filePath("link.csv");
        WriteBytes(target, "old");
        // Owner-only read and write permissions are set, so the test can see them survive the
        // replacement.
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(QFile::link(target, link));
        dialogs->fileAnswers = {link};
        dialogs->buttonAnswers = {QMessageBox::Yes};
        tabDebx(*w)->ExportButton->click();
        // The link itself must still be a link after the save, with the new bytes landing in its
        // target.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(target), tabDebx(*w)->Model->ToCsv());
        // The User flags describe the user running the test and are masked off, so only the owner
        // bits are compared.
        QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Only the target and the link may remain, so no temporary file is left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    void csvExportOnAFullDiskKeepsTheOldFile() {
        Calculate(100, 20, "4.90");
        QTemporaryDir folder;
        ScratchMount mount;
        // A 16 KiB tmpfs is too small for the 240-row CSV. Mounting needs root, so the test is
        // skipped without it.
        if (!mount.Tmpfs(folder.path().toStdString(), "16k")) QSKIP("mounting a tmpfs needs root");
        const QString path = folder.filePath("debx.csv");
        WriteBytes(path, "old");
        dialogs->fileAnswers = {path};
        dialogs->buttonAnswers = {QMessageBox::Yes};
        tabDebx(*w)->ExportButton->click();
        const QStringList messages = dialogs->messages();
        QCOMPARE(messages.size(), 2);
        // The first message is the replace question; the second is the disk-full warning naming
        // the path.
        QCOMPARE(messages.back(), QStringLiteral("无法写入文件“%1”：磁盘空间不足。").arg(path));
        QCOMPARE(dialogs->asked.back().title, QStringLiteral("贷款计算器"));
        QCOMPARE(dialogs->asked.back().icon, QMessageBox::Warning);
        QCOMPARE(ReadBytes(path), QByteArray("old"));
        // The failed write leaves only debx.csv in the folder, still holding "old".
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"debx.csv"});
    }

    void ninetyNineYears() {
        // The largest amount over 99 years at 1.6 times the rate gives the longest schedule.
        Calculate(99999999, 99, "4.90", 0);
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 1188);
        QCOMPARE(lvwDebj(*w)->model()->rowCount(), 1188);
        QCOMPARE(Row(lvwDebj(*w), 1187).at(0), QStringLiteral(" 第 1188 个月"));
        // The principal repaid by the last month is 99999999 × 10000, written to the cent.
        QCOMPARE(Row(lvwDebj(*w), 1187).at(4), QStringLiteral("999999990000.00"));
    }

    // A 12-month schedule is calculated first. A 99-year calculation is then started and
    // cancelled, and the earlier rows and totals must stay.
    void cancelledCalculationKeepsTheSchedules() {
        Calculate(1, 1, "12");
        spnDknx(*w)->setValue(99);
        btnCalc(*w)->click();
        // Cancel is called right after the click, while the long calculation is still running.
        w->Work()->Cancel();
        QVERIFY(WaitForWork(w->Work()));
        QCOMPARE(lvwDebx(*w)->model()->rowCount(), 12);
        QCOMPARE(Totals(), QStringList({"10661.85", "661.85", "10650.00", "650.00"}));
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each one.
QTEST_MAIN(LoanWindowTest)
#include "loan_window_test.moc"
