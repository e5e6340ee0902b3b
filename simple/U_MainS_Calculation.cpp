// TfrmMain of NumletS: the calculation command, Enter in the expression box and the option panels.
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>
#include <optional>

#include "common/DocumentCalculation.h"
#include "common/SimpleCalculation.h"
#include "common/gui/BackgroundWork.h"
#include "common/gui/Clipboard.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "engine/KelParser10.h"

namespace numlets {

// The options and decimal places are read at the click. An expression shorter than
// kLongCalculationText runs through RunHere with the window's own parser, and a longer one runs
// through Run on a worker; either way the answer reaches ShowOutcome.
void TfrmMain::btnCalcClick() {
    const TSimpleOptions options{.ClearInputAndResult = chkClearInputAndResult->isChecked(),
                                 .AutoAdd = chkAutoAdd->isChecked(),
                                 .AutoCopy = chkAutoCopy->isChecked(),
                                 .FiltrateComma = chkFiltrateComma->isChecked(),
                                 .KeepSpace = chkKeepSpace->isChecked()};
    std::string expression = edtExpression->text().toStdString();
    const std::string decimals = setXsws->cleanText().toStdString();
    struct TAnswer {
        std::string expression;
        TSimpleOutcome outcome;
    };
    const auto show = [this](const TAnswer& answer) { ShowOutcome(answer.expression, answer.outcome); };
    if (expression.size() < kLongCalculationText) {
        // The lambda captures the locals by reference, so it relies on RunHere finishing before
        // this method returns.
        FCalculation->RunHere<TAnswer>(
            [&](const TCancelFlag&) {
                TSimpleOutcome outcome = SimpleCalculate(*FParser, expression, options, decimals);
                return TAnswer{std::move(expression), std::move(outcome)};
            },
            show);
        return;
    }
    // A long expression: the window does not freeze, and an edit meanwhile drops the result. The worker has a
    // parser of its own.
    FCalculation->Run<TAnswer>(
        [expression = std::move(expression), options, decimals](const TCancelFlag& cancel) mutable {
            TKelParser parser;
            parser.SetCancel(&cancel);
            TSimpleOutcome outcome = SimpleCalculate(parser, expression, options, decimals);
            return TAnswer{std::move(expression), std::move(outcome)};
        },
        show, FRevision->Current());
}

void TfrmMain::mmiExitClick() { close(); }

// EmptyEcho changes nothing, and Invalid puts 0 in the result box with a warning. Ok shows the
// result text, but a fault then only warns, leaving the expression, history, recall and clipboard
// untouched.
void TfrmMain::ShowOutcome(const std::string& expression, const TSimpleOutcome& outcome) {
    switch (outcome.Kind) {
        case TSimpleOutcomeKind::EmptyEcho: return;
        case TSimpleOutcomeKind::Invalid:
            edtResult->setText(QStringLiteral("0"));
            Warn(QStringLiteral("表达式无效,无法计算结果!"));
            return;
        case TSimpleOutcomeKind::Ok:
            edtResult->setText(QString::fromStdString(outcome.ResultBoxText));
            if (outcome.Fault != TCalculationFault::None) {
                Warn(QStringLiteral("计算出错: ") + QString::fromStdString(CalculationFaultText(outcome.Fault)));
                return;
            }
            if (outcome.ClearInput)
                edtExpression->clear();
            else
                edtExpression->selectAll();  // typing replaces it; an arrow key or a click keeps it
            if (outcome.AppendHistory) {
                AppendHistoryLine(QString::fromStdString(outcome.HistoryLine), expression);
            }
            FRecall.Reset();
            if (outcome.CopyResult) CopyToClipboard(QString::fromStdString(outcome.ResultText));
            return;
    }
}

// edtExpressionKeyUp: releasing Enter in the expression box calculates. Up, Down and Escape there walk
// the history's expressions; a double click on a history line recalls its expression.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // A QPlainTextEdit's mouse events reach its viewport; a double click that recalls nothing
    // falls through to the usual handling.
    if (watched == memHistory->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        RecallLineAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        return true;
    // Recall keys are taken first, so Up and Down never reach the line edit.
    if (watched == edtExpression && event->type() == QEvent::KeyPress &&
        RecallKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (watched == edtExpression && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A press sets the flag and only a release after it calculates, so an Enter pressed
        // elsewhere, such as in a closing message box, starts nothing. Auto-repeat is ignored, so
        // holding Enter calculates once.
        if (enter && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                FEnterPressedInExpression = true;
            } else if (FEnterPressedInExpression) {
                // Cleared first, so the next release counts only after a new press.
                FEnterPressedInExpression = false;
                Guarded(FDialogs, this, &TfrmMain::btnCalcClick)();
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::RecallKey(int key) {
    std::optional<std::string> recalled;
    switch (key) {
        case Qt::Key_Up: recalled = FRecall.Older(edtExpression->text().toStdString()); break;
        case Qt::Key_Down: recalled = FRecall.Newer(); break;
        case Qt::Key_Escape: recalled = FRecall.Leave(); break;
        default: return false;
    }
    if (recalled) edtExpression->setText(QString::fromStdString(*recalled));
    // Up and Down are always consumed; Escape is consumed only when Leave gave back an expression,
    // otherwise it passes on.
    return key != Qt::Key_Escape || recalled;
}

bool TfrmMain::RecallLineAt(const QPoint& position) {
    // The list keeps only the newest lines: its first line is not the first one recalled.
    const std::size_t dropped =
        FRecall.Count() - std::min(FRecall.Count(), static_cast<std::size_t>(memHistory->blockCount()));
    const int line = memHistory->cursorForPosition(position).blockNumber();
    const std::optional<std::string> expression = FRecall.At(dropped + static_cast<std::size_t>(line));
    // A line past the recalled entries recalls nothing, and the double click goes on as usual.
    if (!expression) return false;
    edtExpression->setText(QString::fromStdString(*expression));
    FRecall.Reset();
    edtExpression->setFocus();
    return true;
}

// Each caption panel toggles its check box.
void TfrmMain::pnlClearInputAndResultClick() { chkClearInputAndResult->toggle(); }
void TfrmMain::pnlAutoAddLabelClick() { chkAutoAdd->toggle(); }
void TfrmMain::pnlAutoCopyLabelClick() { chkAutoCopy->toggle(); }
void TfrmMain::pnlFiltrateCommaLabelClick() { chkFiltrateComma->toggle(); }
void TfrmMain::pnlKeepSpaceClick() { chkKeepSpace->toggle(); }
void TfrmMain::pnlKeepHistoryClick() { chkKeepHistory->toggle(); }

}  // namespace numlets
