// TSelectionFormulaWindow: layout in large type and the one handler, warning about M > N and calculating anyway.
#include "tools/ui/SelectionFormula.h"

#include "common/gui/QtText.h"

#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Dialogs.h"
#include "tools/core/PermComb.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel* LargeText(const QString& text, int pixels, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QSpinBox* SelectionField(const char* name, int value, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(0, 99);
    field->setValue(value);
    QFont font = field->font();
    font.setPixelSize(18);
    field->setFont(font);
    return field;
}

}  // namespace

TSelectionFormulaWindow::TSelectionFormulaWindow(TDialogs& dialogs, const TSelectionFormula& formula, QWidget* parent)
    : TToolDialog(parent), FDialogs(dialogs), FCompute(formula.Compute) {
    setObjectName(formula.ObjectName);
    MakeFixedToolDialog(this, formula.Caption);

    setM = SelectionField("setM", 6, this);
    setN = SelectionField("setN", 33, this);
    edtResult = new QLineEdit(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    MakeResultField(edtResult);
    edtResult->setFixedWidth(260);
    QFont resultFont = edtResult->font();
    resultFont.setPixelSize(18);
    edtResult->setFont(resultFont);
    btnCalculate = new QPushButton(QStringLiteral("计算"), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setAutoDefault(false);
    connect(btnCalculate, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TSelectionFormulaWindow::btnCalculateClick));

    auto* formulaGrid = new QGridLayout;
    formulaGrid->addWidget(LargeText(formula.Letter, 48, this), 0, 0, 2, 1);
    formulaGrid->addWidget(LargeText(QStringLiteral("M="), 18, this), 0, 1);
    formulaGrid->addWidget(setM, 0, 2);
    formulaGrid->addWidget(LargeText(QStringLiteral("N="), 18, this), 1, 1);
    formulaGrid->addWidget(setN, 1, 2);
    formulaGrid->addWidget(LargeText(QStringLiteral("="), 36, this), 0, 3, 2, 1);
    formulaGrid->addWidget(edtResult, 0, 4, 2, 1);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(formulaGrid);
    column->addWidget(btnCalculate, 0, Qt::AlignLeft);
    for (const QString& note : formula.Notes) column->addWidget(new QLabel(note, this));

    btnCalculate->setDefault(true);
    FWork = new TBackgroundWork(this, FDialogs, btnCalculate);
    FRevision = new TInputRevision(this);
    FRevision->Watch(setM);
    FRevision->Watch(setN);
}

void TSelectionFormulaWindow::btnCalculateClick() {
    const int n = setN->value();
    const int m = setM->value();
    if (n < m) {
        const auto message = tools::kMGreaterThanNMessage;
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("消息"), FromUtf8(message), QMessageBox::Ok,
                            QMessageBox::Ok);
    }
    FWork->Run<QString>(
        [compute = FCompute, n, m](const TCancelFlag&) { return QString::fromStdString(compute(n, m)); },
        [this](QString result) { edtResult->setText(result); }, FRevision->Current());
}
