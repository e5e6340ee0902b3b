// TfrmMain: the Calculate command, the live result's display and the editor notifications that keep the
// labels and result current.
#include "full/U_Main.h"

#include "common/gui/QtText.h"

#include "common/DocumentCalculation.h"
#include "common/ResultFormat.h"
#include "common/gui/BackgroundWork.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "common/gui/InputRevision.h"
#include "engine/KelParser10.h"
#include "full/DocumentEdit.h"
#include "full/DocumentHighlighter.h"
#include "full/DocumentScope.h"
#include "full/ErrorMarks.h"
#include "full/FindReplace.h"
#include "full/LiveResult.h"
#include "full/TotalsMargin.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextBlock>

#include <optional>

namespace numlet {

namespace {

// "计算出错: 除数为零": why a valid text has no proper value.
QString FaultText(TCalculationFault fault) {
    return QStringLiteral("计算出错: ") + FromUtf8(CalculationFaultText(fault));
}

QString LiveResultText(const QString& shown) { return QStringLiteral("实时结果: ") + shown; }

}  // namespace

std::vector<std::string> TfrmMain::DocumentLines() const { return ScopeLinesOf(ScopeSnapshotOf(*retText, false)); }

// The scope's text is taken here; its lines are read from it here for a short scope, on the worker for a
// long one.
void TfrmMain::mmiCalculateClick() {
    TScopeSnapshot scope = ScopeSnapshotOf(*retText, FCalcScope == 1);
    struct TAnswer {
        std::vector<std::string> lines;
        TLinesOutcome outcome;
    };
    const auto show = [this](const TAnswer& answer) { ShowCalculation(answer.lines, answer.outcome); };
    if (ScopeLength(scope) < static_cast<qsizetype>(kLongCalculationText)) {
        std::vector<std::string> lines = ScopeLinesOf(scope);
        if (!IsLongCalculation(lines)) {
            FCalculation->RunHere<TAnswer>(
                [this, &lines](const TCancelFlag&) {
                    TLinesOutcome outcome = CalculateLines(lines, *FParser);
                    return TAnswer{std::move(lines), std::move(outcome)};
                },
                show);
            return;
        }
    }
    // A long document is read into lines and calculated without freezing the window; an edit meanwhile makes
    // its result stale (the result box is "0" again for the new text), and it is dropped. The worker has a
    // parser of its own: the window's may be asked meanwhile.
    FCalculation->Run<TAnswer>(
        [scope = std::move(scope)](const TCancelFlag& cancel) {
            TKelParser parser;
            std::vector<std::string> lines = ScopeLinesOf(scope);
            TLinesOutcome outcome = CalculateLines(lines, parser, &cancel);
            return TAnswer{std::move(lines), std::move(outcome)};
        },
        show, FRevision->Current());
}

void TfrmMain::ShowCalculation(const std::vector<std::string>& lines, const TLinesOutcome& outcome) {
    if (outcome.value) {
        const QString result = QString::fromStdString(FormatResult(*outcome.value, setXsws->text().toStdString()));
        edtResult->setText(result);
        // A fault's 0 is no result: the box shows it, but the clipboard keeps what it had and the live field
        // says what happened.
        if (outcome.fault != TCalculationFault::None)
            stbLiveResult->setText(LiveResultText(FaultText(outcome.fault)));
        else if (chkAutoCopy->isChecked())
            CopyToClipboard(result);
    } else {
        edtResult->setText(QStringLiteral("0"));
        const QString where = retText->Errors().Mark(lines, outcome.error, FCalcScope == 1);
        FDialogs.messageBoxWithDetails(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                                       QStringLiteral("表达式无效,无法计算结果!"), where, QMessageBox::Ok);
    }
}

void TfrmMain::mmiCalculateBClick() { mmiCalculateClick(); }

void TfrmMain::retTextChange() {
    FLiveResult->Schedule();
    edtResult->setText(QStringLiteral("0"));
    UpdateCaretStatus();
    UpdateCalcScope();
}

void TfrmMain::retTextKeyPress() {
    UpdateCaretStatus();
    UpdateCalcScope();
}

void TfrmMain::retTextKeyUp() {
    UpdateCaretStatus();
    UpdateCalcScope();
}

void TfrmMain::retTextMouseUp() {
    UpdateCaretStatus();
    UpdateCalcScope();
}

void TfrmMain::UpdateCaretStatus() {
    // The end of the selection, whichever way it was made; the caret when nothing is selected.
    const int end = retText->textCursor().selectionEnd();
    const QTextBlock block = retText->document()->findBlock(end);
    const int line = block.blockNumber();
    const int column = end - block.position();
    pnlRowColumnLabel->setText(QStringLiteral("行:%1  列:%2").arg(line + 1).arg(column + 1));
}

void TfrmMain::UpdateCalcScope() {
    const int scope = FCalcScope;
    UpdateCalcScopeLabel();
    if (FCalcScope != scope || FCalcScope == 1) {  // a new selection is a new scope
        FLiveResult->Schedule();
        FTotals->Schedule();
    }
}

// A selection that find or replace left is where the search stands, not what the user chose to calculate.
void TfrmMain::UpdateCalcScopeLabel() {
    if (retText->textCursor().hasSelection() && !(FFindReplace && FFindReplace->SelectionIsFound())) {
        FCalcScope = 1;
        pnlCalcTypeLabel->setText(QStringLiteral("[选择]"));
    } else {
        FCalcScope = 0;
        pnlCalcTypeLabel->setText(QStringLiteral("[全文]"));
    }
}

void TfrmMain::pnlAutoCopyLabelClick() { chkAutoCopy->setChecked(!chkAutoCopy->isChecked()); }

void TfrmMain::ShowLiveOutcome(const std::vector<std::string>& lines, const TLinesOutcome& outcome) {
    QString shown;
    if (outcome.value) {
        shown = outcome.fault != TCalculationFault::None
                    ? FaultText(outcome.fault)
                    : QString::fromStdString(FormatResult(*outcome.value, setXsws->text().toStdString()));
        retText->Errors().Clear();
    } else {
        shown = QStringLiteral("表达式无效");
        const QString where = retText->Errors().Mark(lines, outcome.error, FCalcScope == 1);
        if (!where.isEmpty()) shown += QStringLiteral(" — ") + where;
    }
    stbLiveResult->setText(LiveResultText(shown));
}

void TfrmMain::ShowLiveFailure(const QString& text) { stbLiveResult->setText(LiveResultText(text)); }

TTotalsScope TfrmMain::TotalsScope() {
    TTotalsScope scope;
    if (FCalcScope == 1)
        scope.firstBlock = retText->document()->findBlock(retText->textCursor().selectionStart()).blockNumber();
    scope.snapshot = ScopeSnapshotOf(*retText, FCalcScope == 1);
    return scope;
}

void TfrmMain::ShowTotals(bool shown) {
    Command("mmiShowTotals")->setChecked(shown);
    FTotals->SetShown(shown);
}

void TfrmMain::ShowSyntaxColours(bool shown) {
    Command("mmiSyntaxColours")->setChecked(shown);
    FHighlighter->SetEnabled(shown);
    retText->SetBracketMatching(shown);
}

void TfrmMain::mmiShowTotalsClick() { ShowTotals(Command("mmiShowTotals")->isChecked()); }

void TfrmMain::mmiSyntaxColoursClick() { ShowSyntaxColours(Command("mmiSyntaxColours")->isChecked()); }

}  // namespace numlet
