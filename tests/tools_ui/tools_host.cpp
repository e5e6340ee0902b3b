// A test host for the tool windows: creates the six as Numlet does at start-up and shows the loan calculator;
// when the user closes it, prints its row counts and totals and ends. Used by the end-to-end run.
#include "ChineseUi.h"
#include "Dialogs.h"
#include "ReportingApplication.h"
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
    QObject::connect(loan, &QDialog::finished, &app, [loan] {
        std::printf("rows %d %d totals %s %s %s %s\n", loan->lvwDebx->model()->rowCount(),
                    loan->lvwDebj->model()->rowCount(), qPrintable(loan->edtDebxZhkje->text()),
                    qPrintable(loan->edtDebxZzflx->text()), qPrintable(loan->edtDebjZhkje->text()),
                    qPrintable(loan->edtDebjZzflx->text()));
        std::fflush(stdout);
        QApplication::quit();
    });
    loan->show();
    return app.exec();
}
