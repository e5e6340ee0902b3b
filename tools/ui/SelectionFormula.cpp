// TSelectionFormulaWindow: layout in large type and the one handler, warning about M > N and calculating anyway.
#include "tools/ui/SelectionFormula.h"

#include "common/gui/QtText.h"

#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "tools/core/PermComb.h"
#include "tools/ui/LongTextView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A bold label with its size set in pixels rather than points; the formula's letter, its signs and
// the captions M= and N= are all made with it.
QLabel* LargeText(const QString& text, int pixels, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// Only the compute function pointer is copied out of formula; its texts are used during
// construction and not kept.
TSelectionFormulaWindow::TSelectionFormulaWindow(TDialogs& dialogs, const TSelectionFormula& formula, QWidget* parent)
    : TToolDialog(parent), FDialogs(dialogs), FCompute(formula.Compute) {
    setObjectName(formula.ObjectName);
    MakeFixedToolDialog(this, formula.Caption);

    // Both fields accept whole numbers from 0 to 99, shown at 18 pixels.
    const auto field = [this](const char* name, int value) {
        auto* spin = new TWholeNumberField(QString::fromLatin1(name), 0, 99, value, this);
        QFont font = spin->font();
        font.setPixelSize(18);
        spin->setFont(font);
        // Queued: the message box must not open inside the field's own check of a keystroke.
        connect(
            spin, &TWholeNumberField::Refused, this,
            [this, spin, letter = QString::fromLatin1(name + 3)](const QString& typed) {
                // The letter is the field's name after its first three characters: "setM" gives
                // "M", which names the field in the refusal message.
                Warn(spin->RefusalText(letter, typed));
            },
            Qt::QueuedConnection);
        return spin;
    };
    // The defaults are M = 6 and N = 33.
    setM = field("setM", 6);
    setN = field("setN", 33);
    edtResult = new TLongTextView(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    PaintResultGrey(edtResult);
    // The result view has a fixed size: long results wrap inside it and scroll vertically.
    edtResult->setFixedSize(300, 96);
    lblDigits = new QLabel(this);
    lblDigits->setObjectName(QStringLiteral("lblDigits"));
    btnCopyResult = new QPushButton(QStringLiteral("复制"), this);
    btnCopyResult->setObjectName(QStringLiteral("btnCopyResult"));
    btnCopyResult->setAutoDefault(false);
    connect(btnCopyResult, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TSelectionFormulaWindow::btnCopyResultClick));
    btnCalculate = new QPushButton(QStringLiteral("计算"), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setAutoDefault(false);
    connect(btnCalculate, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TSelectionFormulaWindow::btnCalculateClick));

    auto* formulaGrid = new QGridLayout;
    // The letter, the "=" and the result each span both grid rows, so M= sits above N= between
    // them.
    formulaGrid->addWidget(LargeText(formula.Letter, 48, this), 0, 0, 2, 1);
    formulaGrid->addWidget(LargeText(QStringLiteral("M="), 18, this), 0, 1);
    formulaGrid->addWidget(setM, 0, 2);
    formulaGrid->addWidget(LargeText(QStringLiteral("N="), 18, this), 1, 1);
    formulaGrid->addWidget(setN, 1, 2);
    formulaGrid->addWidget(LargeText(QStringLiteral("="), 36, this), 0, 3, 2, 1);
    formulaGrid->addWidget(edtResult, 0, 4, 2, 1);

    auto* column = new QVBoxLayout(this);
    // SetFixedSize makes the dialog exactly as big as its layout, which suits the fixed-size
    // window frame.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(formulaGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCalculate);
    buttons->addStretch();
    buttons->addWidget(lblDigits);
    buttons->addWidget(btnCopyResult);
    column->addLayout(buttons);
    // Each note goes on its own label below the row of buttons.
    for (const QString& note : formula.Notes) column->addWidget(new QLabel(note, this));

    // Tab follows the screen: M, N, the result, then the row of buttons below it.
    setTabOrder(setM, setN);
    setTabOrder(setN, edtResult);
    setTabOrder(edtResult, btnCalculate);
    setTabOrder(btnCalculate, btnCopyResult);
    btnCalculate->setDefault(true);
    // The calculate button is passed as the trigger, so it stays disabled while a calculation
    // runs.
    FWork = new TBackgroundWork(this, FDialogs, btnCalculate);
    // M and N are watched, and Current() is passed with each run.
    FRevision = new TInputRevision(this);
    FRevision->Watch(setM);
    FRevision->Watch(setN);
}

void TSelectionFormulaWindow::Warn(const QString& message) {
    // A modal warning through FDialogs, titled with the window's caption.
    FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, QMessageBox::Ok);
}

void TSelectionFormulaWindow::btnCalculateClick() {
    const int n = setN->value();
    const int m = setM->value();
    // M > N only warns, and the calculation still runs with the same values.
    if (n < m) Warn(FromUtf8(tools::kMGreaterThanNMessage));
    // The work lambda captures only the function pointer and the two numbers, so no widget is read
    // on the worker thread. compute receives the cancel flag and may stop early.
    FWork->Run<QString>([compute = FCompute, n,
                         m](const TCancelFlag& cancel) { return QString::fromStdString(compute(n, m, &cancel)); },
                        [this](QString result) {
                            // The count is the result's length in characters, and it is taken
                            // before the string is moved into the view.
                            lblDigits->setText(QStringLiteral("共 %1 位").arg(result.size()));
                            edtResult->setPlainText(std::move(result));
                        },
                        FRevision->Current());
}

// Copies the whole result, whatever part of it is selected in the view.
void TSelectionFormulaWindow::btnCopyResultClick() { CopyToClipboard(edtResult->toPlainText()); }
