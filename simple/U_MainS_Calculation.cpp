// TfrmMain of NumletS: the calculation command, Enter in the expression box and the option panels.
#include "U_MainS.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <optional>

#include "Clipboard.h"
#include "ErrorReport.h"
#include "KelParser10.h"
#include "SimpleCalculation.h"
#include "WithoutFreezing.h"

void TfrmMain::btnCalcClick() {
    // Running out of memory reaches the general error report instead of ending the program.
    RunReportingErrors(FDialogs, this, QStringLiteral("Numlet"), [this] { Calculate(); });
}

void TfrmMain::Calculate() {
    if (FCalculating) return;
    const TSimpleOptions options{.ClearInputAndResult = chkClearInputAndResult->isChecked(),
                                 .AutoAdd = chkAutoAdd->isChecked(),
                                 .AutoCopy = chkAutoCopy->isChecked(),
                                 .FiltrateComma = chkFiltrateComma->isChecked(),
                                 .KeepSpace = chkKeepSpace->isChecked()};
    const std::string expression = edtExpression->text().toStdString();
    const std::string decimals = setXsws->cleanText().toStdString();
    std::optional<TSimpleOutcome> calculated;
    auto calculate = [&] { calculated = SimpleCalculate(*FParser, expression, options, decimals); };
    if (expression.size() < static_cast<std::size_t>(kLongCalculationText))
        calculate();
    else if (!RunForWindow(this, FCalculating, calculate))  // a long expression: the window does not freeze
        return;
    const TSimpleOutcome& outcome = *calculated;
    switch (outcome.Kind) {
        case TSimpleOutcomeKind::EmptyEcho: return;
        case TSimpleOutcomeKind::Invalid:
            edtResult->setText(QStringLiteral("0"));
            Warn(QStringLiteral("表达式无效,无法计算结果!"));
            return;
        case TSimpleOutcomeKind::Ok:
            edtResult->setText(QString::fromStdString(outcome.ResultBoxText));
            if (outcome.ClearInput) edtExpression->clear();
            if (outcome.AppendHistory) memHistory->appendPlainText(QString::fromStdString(outcome.HistoryLine));
            if (outcome.CopyResult) CopyToClipboard(QString::fromStdString(outcome.ResultText));
            return;
    }
}

// edtExpressionKeyUp: releasing Enter in the expression box calculates.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtExpression && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                FEnterPressedInExpression = true;
            } else if (FEnterPressedInExpression) {
                FEnterPressedInExpression = false;
                btnCalcClick();
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::pnlClearInputAndResultClick() { chkClearInputAndResult->toggle(); }
void TfrmMain::pnlAutoAddLabelClick() { chkAutoAdd->toggle(); }
void TfrmMain::pnlAutoCopyLabelClick() { chkAutoCopy->toggle(); }
void TfrmMain::pnlFiltrateCommaLabelClick() { chkFiltrateComma->toggle(); }
void TfrmMain::pnlKeepSpaceClick() { chkKeepSpace->toggle(); }
