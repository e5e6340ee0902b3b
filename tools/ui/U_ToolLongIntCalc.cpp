// TfrmToolLongIntCalc: reads the two operands, runs the operation off the window's thread, shows the result.
#include "tools/ui/U_ToolLongIntCalc.h"

#include "base/Exception.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "common/gui/FileExport.h"
#include "common/gui/QtText.h"
#include "tools/core/LongIntProcess.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/OperandEdit.h"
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

// A number as a note quotes it: a long one by its ends and its digit count.
QString ShortNumber(const std::string& digits) {
    // Numbers up to 60 digits are quoted whole. For a longer one, for example 61 digits, the
    // result is the first 20 digits, "…", the last 20 digits, then "(共 61 位)". Latin-1 is enough
    // because the text is decimal digits.
    constexpr size_t kEnds = 20;
    if (digits.size() <= 3 * kEnds) return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    return QStringLiteral("%1…%2 (共 %3 位)")
        .arg(QString::fromLatin1(digits.data(), kEnds),
             QString::fromLatin1(digits.data() + digits.size() - kEnds, kEnds))
        .arg(digits.size());
}

// How far a quotient is carried: exact, or cut after so many significant digits with what remains.
QString QuotientNote(const tools::TLongIntResult& result) {
    // Digits of 0 gives no note, and ShowResult hides the label in that case too.
    if (result.Digits == 0) return {};
    if (result.Exact) return QStringLiteral("商为精确值。");
    // For example, with Digits 50 the note reads "商截断到 50 位有效数字, 余数: " followed by the remainder,
    // shortened by ShortNumber.
    return QStringLiteral("商截断到 %1 位有效数字, 余数: %2").arg(result.Digits).arg(ShortNumber(result.Remainder));
}

}  // namespace

TfrmToolLongIntCalc::TfrmToolLongIntCalc(TDialogs& dialogs, QWidget* parent) : TToolDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("frmToolLongIntCalc"));
    MakeFixedToolDialog(this, QStringLiteral("无限位整数四则运算"));

    // Both operands start at 1.
    edtNum1 = new TOperandEdit(QStringLiteral("1"), this);
    edtNum1->setObjectName(QStringLiteral("edtNum1"));
    edtNum2 = new TOperandEdit(QStringLiteral("1"), this);
    edtNum2->setObjectName(QStringLiteral("edtNum2"));
    for (QLineEdit* field : {edtNum1, edtNum2}) {
        // edtNum1KeyPress, edtNum2KeyPress: digits and Backspace only.
        new TTypedKeyFilter(field, QStringLiteral("0123456789"));
    }

    radAdd = new QRadioButton(QStringLiteral("加法"), this);
    radSub = new QRadioButton(QStringLiteral("减法"), this);
    radMul = new QRadioButton(QStringLiteral("乘法"), this);
    radDiv = new QRadioButton(QStringLiteral("除法"), this);
    // The button group is exclusive, so exactly one operator is checked; addition is checked at
    // start.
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
    // The result view has a fixed size, so a long result scrolls inside it rather than widening
    // the window.
    edtResult->setFixedSize(420, 120);
    lblQuotient = new QLabel(this);
    lblQuotient->setObjectName(QStringLiteral("lblQuotient"));
    lblQuotient->setWordWrap(true);
    lblQuotient->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label stays hidden until a result with Digits above 0 arrives.
    lblQuotient->hide();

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
    // With a fixed-size constraint, the window follows the layout's size hint, so showing or
    // hiding the quotient note resizes it.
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
    grid->addWidget(lblQuotient, 6, 1);

    // Tab follows the rows on the screen: the operators stand between the two operands.
    QWidget* const tabOrder[] = {edtNum1, radAdd,       radSub,    radMul,        radDiv,
                                 edtNum2, btnCalculate, edtResult, btnCopyResult, btnSaveResult};
    // Each consecutive pair is chained, giving ten stops in the listed order.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    btnCalculate->setDefault(true);
    FWork = new TBackgroundWork(this, FDialogs, btnCalculate);
    // A result belongs to the operands and the operator it was computed from.
    FRevision = new TInputRevision(this);
    FRevision->Watch(edtNum1);
    FRevision->Watch(edtNum2);
    // Switching the operator changes the revision just as editing an operand does.
    for (QAbstractButton* button : {radAdd, radSub, radMul, radDiv}) FRevision->Watch(button);
}

void TfrmToolLongIntCalc::btnCalculateClick() {
    const auto warn = [this](const QString& text) {
        FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
    };
    // An operand that is empty or only whitespace is refused on the window's thread, and no job is
    // started.
    if (edtNum1->operand().trimmed().isEmpty()) return warn(FromUtf8(tools::kEmptyFirstOperandMessage));
    if (edtNum2->operand().trimmed().isEmpty()) return warn(FromUtf8(tools::kEmptySecondOperandMessage));

    using tools::TLongIntOperation;
    // When none of subtraction, multiplication or division is checked, addition is the fallback.
    const TLongIntOperation operation = radSub->isChecked()   ? TLongIntOperation::Subtract
                                        : radMul->isChecked() ? TLongIntOperation::Multiply
                                        : radDiv->isChecked() ? TLongIntOperation::Divide
                                                              : TLongIntOperation::Add;
    using TAnswer = std::optional<tools::TChecked<tools::TLongIntResult>>;
    // The child process that computes is ended by Cancel; the operands are shared, not copied, until it starts.
    FWork->Run<TAnswer>(
        [operation, a = edtNum1->operand(), b = edtNum2->operand()](const TCancelFlag& cancel) {
            // The UTF-8 conversion happens inside the job, not on the window's thread.
            const QByteArray x = a.toUtf8();
            const QByteArray y = b.toUtf8();
            // A computation that could not finish (memory) is refused like bad input, in the window's own box.
            try {
                return tools::CalculateLongIntCancellable(operation, std::string_view(x.constData(), size_t(x.size())),
                                                          std::string_view(y.constData(), size_t(y.size())), cancel);
            } catch (const Exception& e) {
                // An Exception becomes a refused answer, so the finishing lambda shows it through
                // `warn` like any other refusal.
                return TAnswer(tools::TChecked<tools::TLongIntResult>::Refused(e.Message()));
            }
        },
        [this, warn](TAnswer answer) {
            // An empty answer shows nothing and leaves the earlier result and note as they were.
            if (!answer) return;
            // A refused answer only warns; the result view and the note are left unchanged.
            if (!*answer) return warn(FromUtf8(answer->Error));
            ShowResult(std::move(*answer->Value));
        },
        FRevision->Current());
}

void TfrmToolLongIntCalc::ShowResult(tools::TLongIntResult result) {
    lblQuotient->setText(QuotientNote(result));
    lblQuotient->setVisible(result.Digits > 0);
    // The digit string is released before the view is filled, so at most two copies of a long
    // result are held at once.
    QString text = QString::fromLatin1(result.Value.data(), qsizetype(result.Value.size()));
    result.Value = std::string();
    edtResult->setPlainText(std::move(text));
}

// The whole text of the view is copied, even if only part of it is selected.
void TfrmToolLongIntCalc::btnCopyResultClick() { CopyToClipboard(edtResult->toPlainText()); }

void TfrmToolLongIntCalc::btnSaveResultClick() {
    // The text is read from the view only when the file is written and is saved as Latin-1 bytes;
    // "txt" is the suffix passed for the file name.
    ExportToChosenFile(FDialogs, this, QStringLiteral("保存计算结果"), QStringLiteral("计算结果.txt"),
                       QStringLiteral("文本文件 (*.txt);;所有文件 (*)"), QStringLiteral("txt"),
                       [this] { return edtResult->toPlainText().toLatin1(); });
}
