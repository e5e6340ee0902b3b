// TfrmToolLongIntCalc: reads the two operands, runs the operation off the window's thread, shows the result.
#include "tools/ui/U_ToolLongIntCalc.h"

#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"

#include "common/Gb18030.h"
#include "common/gui/BackgroundWork.h"
#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "tools/core/qlLongIntCalc.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/TextExport.h"
#include "tools/ui/ToolWindowKit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <string>

namespace {

enum class TOperation { Add, Subtract, Multiply, Divide };

// The operands are code page 936 texts: a Chinese character pasted in counts as two zero digits. Plain
// ASCII, the usual case, is the same in both and skips the conversion.
std::string OperandBytes(const QString& text) {
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        const QByteArray ascii = text.toLatin1();
        return std::string(ascii.constData(), size_t(ascii.size()));
    }
    return Utf8ToGb18030(text.toUtf8().toStdString()).value_or(std::string());
}

std::string Calculate(TOperation operation, const std::string& a, const std::string& b) {
    switch (operation) {
        case TOperation::Add: return tools::LongIntAdd(a, b);
        case TOperation::Subtract: return tools::LongIntSubtract(a, b);
        case TOperation::Multiply: return tools::LongIntMultiply(a, b);
        case TOperation::Divide: break;
    }
    return tools::LongIntDivide(a, b, static_cast<long>(std::max(a.size(), b.size())));
}

}  // namespace

TfrmToolLongIntCalc::TfrmToolLongIntCalc(TDialogs& dialogs, QWidget* parent) : TToolDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("frmToolLongIntCalc"));
    MakeFixedToolDialog(this, QStringLiteral("无限位整数四则运算"));

    edtNum1 = new QLineEdit(QStringLiteral("1"), this);
    edtNum1->setObjectName(QStringLiteral("edtNum1"));
    edtNum2 = new QLineEdit(QStringLiteral("1"), this);
    edtNum2->setObjectName(QStringLiteral("edtNum2"));
    for (QLineEdit* field : {edtNum1, edtNum2}) {
        // Operands of any length: pasting a million digits must not be cut at the default 32767.
        field->setMaxLength(std::numeric_limits<int>::max());
        // edtNum1KeyPress, edtNum2KeyPress: digits and Backspace only.
        new TTypedKeyFilter(field, QStringLiteral("0123456789"));
    }

    radAdd = new QRadioButton(QStringLiteral("加法"), this);
    radSub = new QRadioButton(QStringLiteral("减法"), this);
    radMul = new QRadioButton(QStringLiteral("乘法"), this);
    radDiv = new QRadioButton(QStringLiteral("除法"), this);
    auto* operators = new QButtonGroup(this);
    auto* operatorRow = new QHBoxLayout;
    for (QRadioButton* button : {radAdd, radSub, radMul, radDiv}) {
        operators->addButton(button);
        operatorRow->addWidget(button);
    }
    radAdd->setObjectName(QStringLiteral("radAdd"));
    radSub->setObjectName(QStringLiteral("radSub"));
    radMul->setObjectName(QStringLiteral("radMul"));
    radDiv->setObjectName(QStringLiteral("radDiv"));
    radAdd->setChecked(true);
    operatorRow->addStretch();

    btnCalculate = new QPushButton(QStringLiteral("计算"), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setAutoDefault(false);
    connect(btnCalculate, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolLongIntCalc::btnCalculateClick));

    edtResult = new TLongTextView(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    PaintResultGrey(edtResult);
    edtResult->setFixedSize(420, 120);

    btnCopyResult = new QPushButton(QStringLiteral("复制"), this);
    btnCopyResult->setObjectName(QStringLiteral("btnCopyResult"));
    btnCopyResult->setAutoDefault(false);
    connect(btnCopyResult, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolLongIntCalc::btnCopyResultClick));
    btnSaveResult = new QPushButton(QStringLiteral("保存…"), this);
    btnSaveResult->setObjectName(QStringLiteral("btnSaveResult"));
    btnSaveResult->setAutoDefault(false);
    connect(btnSaveResult, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolLongIntCalc::btnSaveResultClick));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(QStringLiteral("整数一:"), this), 0, 0);
    grid->addWidget(edtNum1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("运算符:"), this), 1, 0);
    grid->addLayout(operatorRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("整数二:"), this), 2, 0);
    grid->addWidget(edtNum2, 2, 1);
    grid->addWidget(btnCalculate, 3, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("计算结果:"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(edtResult, 4, 1);
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addStretch();
    resultButtons->addWidget(btnCopyResult);
    resultButtons->addWidget(btnSaveResult);
    grid->addLayout(resultButtons, 5, 1);

    FWork = new TBackgroundWork(this, FDialogs, btnCalculate);
    // A result belongs to the operands and the operator it was computed from.
    FRevision = new TInputRevision(this);
    FRevision->Watch(edtNum1);
    FRevision->Watch(edtNum2);
    for (QAbstractButton* button : {radAdd, radSub, radMul, radDiv}) FRevision->Watch(button);
}

void TfrmToolLongIntCalc::btnCalculateClick() {
    const auto warn = [this](const QString& text) {
        FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
    };
    if (edtNum1->text().trimmed().isEmpty()) return warn(QStringLiteral("请输入整数一!"));
    if (edtNum2->text().trimmed().isEmpty()) return warn(QStringLiteral("请输入整数二!"));

    const TOperation operation = radSub->isChecked()   ? TOperation::Subtract
                                 : radMul->isChecked() ? TOperation::Multiply
                                 : radDiv->isChecked() ? TOperation::Divide
                                                       : TOperation::Add;
    FWork->Run<QString>(
        [operation, a = edtNum1->text(), b = edtNum2->text()](const TCancelFlag&) {
            return QString::fromLatin1(Calculate(operation, OperandBytes(a), OperandBytes(b)));
        },
        [this](QString result) { edtResult->setPlainText(std::move(result)); }, FRevision->Current());
}

void TfrmToolLongIntCalc::btnCopyResultClick() { CopyToClipboard(edtResult->toPlainText()); }

void TfrmToolLongIntCalc::btnSaveResultClick() {
    const QString path = FDialogs.saveFileName(this, QStringLiteral("保存计算结果"), {},
                                               QStringLiteral("文本文件 (*.txt);;所有文件 (*)"), QStringLiteral("txt"));
    if (path.isEmpty()) return;
    const QString error = SaveFileAtomically(path, edtResult->toPlainText().toLatin1());
    if (!error.isEmpty())
        FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), error, QMessageBox::Ok, QMessageBox::Ok);
}
