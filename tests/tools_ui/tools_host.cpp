// A test host for the tool windows: creates the six as Numlet does at start-up and shows the loan calculator;
// prints its row counts and totals after each calculation and when the user closes it, and then ends. Used by
// the end-to-end run.
#include "ChineseUi.h"
#include "Dialogs.h"
#include "ReportingApplication.h"
#include "BackgroundWork.h"
#include "ToolWindows.h"
#include "U_ToolLoanCalc.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>

int main(int argc, char* argv[])
{
    TReportingApplication app(argc, argv, QStringLiteral("Numlet"));
    InstallChineseUi(app);
    TQtDialogs dialogs;
    app.SetDialogs(&dialogs);

    QWidget main;
    const TToolWindows tools = CreateToolWindows(dialogs, &main);
    TfrmToolLoanCalc* loan = tools.LoanCalc;
    const auto report = [loan](const char* when) {
        std::printf("%s: rows %d %d totals %s %s %s %s\n", when, loan->lvwDebx->model()->rowCount(),
                    loan->lvwDebj->model()->rowCount(), qPrintable(loan->edtDebxZhkje->text()),
                    qPrintable(loan->edtDebxZzflx->text()), qPrintable(loan->edtDebjZhkje->text()),
                    qPrintable(loan->edtDebjZzflx->text()));
        std::fflush(stdout);
    };
    QObject::connect(loan->Work(), &TBackgroundWork::Finished, &app, [report] { report("calculated"); });
    QObject::connect(loan, &QDialog::finished, &app, [report] {
        report("closed");
        QApplication::quit();
    });
    loan->show();
    return app.exec();
}
