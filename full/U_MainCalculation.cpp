// TfrmMain: the Calculate command and the editor notifications that keep the labels and result current.
#include "full/U_Main.h"

#include "common/DocumentCalculation.h"
#include "common/U_CommonFunction.h"
#include "common/gui/ClickLabel.h"
#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "common/gui/WithoutFreezing.h"
#include "engine/KelParser10.h"
#include "full/DocumentEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextBlock>

#include <optional>

namespace {

// The text split into lines as the core reads a document: no lines for an empty text.
std::vector<std::string> linesOf(const QString& text) {
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
    return lines;
}

}  // namespace

std::vector<std::string> TfrmMain::DocumentLines() const { return linesOf(retText->toPlainText()); }

std::vector<std::string> TfrmMain::ScopeLines() {
    if (CalcScope != 1) return DocumentLines();
    // The selection goes through the hidden editor, so it is read line by line like the document.
    retSelect->clear();
    retSelect->insertPlainText(
        retText->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return linesOf(retSelect->toPlainText());
}

void TfrmMain::mmiCalculateClick() {
    if (FCalculating) return;
    const std::vector<std::string> lines = ScopeLines();

    // A long document is calculated without freezing the window.
    TLinesOutcome outcome;
    auto calculate = [this, &lines, &outcome] { outcome = CalculateLines(lines, *FParser); };
    if (!IsLongCalculation(lines))
        calculate();
    else if (!RunForWindow(this, FCalculating, calculate))
        return;
    if (outcome.value) {
        const QString result = QString::fromStdString(FormatResult(*outcome.value, setXsws->text().toStdString()));
        edtResult->setText(result);
        if (chkAutoCopy->isChecked()) CopyToClipboard(result);
    } else {
        edtResult->setText(QStringLiteral("0"));
        const QString where = MarkError(lines, outcome.error);
        FDialogs.messageBoxWithDetails(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                                       QStringLiteral("表达式无效,无法计算结果!"), where, QMessageBox::Ok);
    }
}

void TfrmMain::mmiCalculateBClick() { mmiCalculateClick(); }

void TfrmMain::retTextChange() {
    ScheduleLiveResult();
    if (SkipNextChange) {
        SkipNextChange = false;
        return;
    }
    edtResult->setText(QStringLiteral("0"));
    SetModified(true);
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
    const int scope = CalcScope;
    UpdateCalcScopeLabel();
    if (CalcScope != scope || CalcScope == 1) ScheduleLiveResult();  // a new selection is a new scope
}

void TfrmMain::UpdateCalcScopeLabel() {
    if (retText->textCursor().hasSelection()) {
        CalcScope = 1;
        pnlCalcTypeLabel->setText(QStringLiteral("[选择]"));
    } else {
        CalcScope = 0;
        pnlCalcTypeLabel->setText(QStringLiteral("[全文]"));
    }
}

void TfrmMain::pnlAutoCopyLabelClick() { chkAutoCopy->setChecked(!chkAutoCopy->isChecked()); }
