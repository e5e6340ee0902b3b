// TfrmToolLoanCalc: reads the four inputs, computes and formats both schedules off the window's thread.
#include "tools/ui/U_ToolLoanCalc.h"

#include "common/gui/QtText.h"

#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Dialogs.h"
#include "tools/core/FloatText.h"
#include "tools/core/LoanSchedule.h"
#include "tools/ui/ScheduleModel.h"
#include "tools/ui/SchedulePage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <optional>
#include <utility>

namespace {

// What the background job hands back: either both formatted schedules with an empty Error, or only
// Error. The finishing lambda tests Error first.
struct TBothSchedules {
    TScheduleTexts Debx;
    TScheduleTexts Debj;
    QString Error;  // the refusal, when there is no schedule
};

}  // namespace

TfrmToolLoanCalc::TfrmToolLoanCalc(TDialogs& dialogs, QWidget* parent) : TToolDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("frmToolLoanCalc"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("贷款计算器"));
    // Unlike the other tool windows, this one can be resized and maximised.
    setSizeGripEnabled(true);

    // The amount is counted in 万元, from 0 to 99999999, starting at 0. The years run from 0 to 99,
    // starting at 20.
    auto* amount = new TWholeNumberField(QStringLiteral("spnDkje"), 0, 99999999, 0, this);
    auto* years = new TWholeNumberField(QStringLiteral("spnDknx"), 0, 99, 20, this);
    spnDkje = amount;
    spnDknx = years;
    // Queued: the message box must not open inside the field's own check of a keystroke.
    for (const auto& [field, caption] :
         {std::pair{amount, QStringLiteral("贷款金额")}, std::pair{years, QStringLiteral("贷款年限")}})
        connect(
            field, &TWholeNumberField::Refused, this,
            [this, field, caption](const QString& typed) {
                // The refusal text is built when the queued call runs, using the field and caption
                // captured by value in this lambda.
                FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), field->RefusalText(caption, typed),
                                    QMessageBox::Ok, QMessageBox::Ok);
            },
            Qt::QueuedConnection);
    // The rate is free text that starts at 4.90. It is checked only when Calculate is pressed.
    edtDknll = new QLineEdit(QStringLiteral("4.90"), this);
    edtDknll->setObjectName(QStringLiteral("edtDknll"));
    edtDknll->setFixedWidth(60);
    // edtDknllKeyPress: digits, the point, Enter and Backspace only.
    new TTypedKeyFilter(edtDknll, QStringLiteral("0123456789.\r"));
    drpLlzk = new QComboBox(this);
    drpLlzk->setObjectName(QStringLiteral("drpLlzk"));
    drpLlzk->setEditable(false);
    btnCalc = new QPushButton(QStringLiteral("计算(&C)"), this);
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    btnCalc->setAutoDefault(false);
    connect(btnCalc, &QPushButton::clicked, this, Guarded(FDialogs, this, &TfrmToolLoanCalc::btnCalcClick));

    auto* pnlTop = new QHBoxLayout;
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    pnlTop->addWidget(label("贷款金额:"));
    pnlTop->addWidget(spnDkje);
    pnlTop->addWidget(label("万元"));
    pnlTop->addSpacing(12);
    pnlTop->addWidget(label("贷款年限:"));
    pnlTop->addWidget(spnDknx);
    pnlTop->addWidget(label("年"));
    pnlTop->addSpacing(12);
    pnlTop->addWidget(label("贷款年利率:"));
    pnlTop->addWidget(edtDknll);
    pnlTop->addWidget(label("%"));
    pnlTop->addSpacing(12);
    pnlTop->addWidget(label("利率折扣:"));
    pnlTop->addWidget(drpLlzk);
    pnlTop->addSpacing(12);
    pnlTop->addWidget(btnCalc);
    pnlTop->addStretch();

    pgcLoan = new QTabWidget(this);
    pgcLoan->setObjectName(QStringLiteral("pgcLoan"));
    tabDebx = new TSchedulePage(FDialogs, QStringLiteral("等额本息.csv"), pgcLoan);
    tabDebx->setObjectName(QStringLiteral("tabDebx"));
    tabDebj = new TSchedulePage(FDialogs, QStringLiteral("等额本金.csv"), pgcLoan);
    tabDebj->setObjectName(QStringLiteral("tabDebj"));
    pgcLoan->addTab(tabDebx, QStringLiteral("  等额本息  "));
    pgcLoan->addTab(tabDebj, QStringLiteral("  等额本金  "));
    pgcLoan->setCurrentIndex(0);
    // Each page's own table and total fields are given the window's names, so they can be found
    // under those names.
    lvwDebx = tabDebx->List;
    lvwDebx->setObjectName(QStringLiteral("lvwDebx"));
    lvwDebj = tabDebj->List;
    lvwDebj->setObjectName(QStringLiteral("lvwDebj"));
    edtDebxZhkje = tabDebx->TotalPayment;
    edtDebxZhkje->setObjectName(QStringLiteral("edtDebxZhkje"));
    edtDebxZzflx = tabDebx->TotalInterest;
    edtDebxZzflx->setObjectName(QStringLiteral("edtDebxZzflx"));
    edtDebjZhkje = tabDebj->TotalPayment;
    edtDebjZhkje->setObjectName(QStringLiteral("edtDebjZhkje"));
    edtDebjZzflx = tabDebj->TotalInterest;
    edtDebjZzflx->setObjectName(QStringLiteral("edtDebjZzflx"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(pnlTop);
    column->addWidget(pgcLoan, 1);
    resize(800, 560);

    // If a run fails, both pages are emptied, so no schedule from earlier input is left showing.
    FWork = new TBackgroundWork(this, FDialogs, btnCalc);
    connect(FWork, &TBackgroundWork::Failed, this, &TfrmToolLoanCalc::ClearLists);
    // All four inputs are watched. The revision current at the click goes along with the run.
    FRevision = new TInputRevision(this);
    FRevision->Watch(spnDkje);
    FRevision->Watch(spnDknx);
    FRevision->Watch(edtDknll);
    FRevision->Watch(drpLlzk);
    // A long paste is refused with a message, never cut at 32767 characters.
    edtDknll->setMaxLength(std::numeric_limits<int>::max());
    // Only the amount selects its whole text on focus.
    SelectAllOnFocus(spnDkje);
    btnCalc->setDefault(true);
    FormCreate();
}

void TfrmToolLoanCalc::FormCreate() {
    // Discount is sent to the core as the list index, so this list must keep the order of
    // RateDiscounts(). The standard discount is preselected.
    for (const auto& discount : tools::loan::RateDiscounts()) drpLlzk->addItem(FromUtf8(discount.Item));
    drpLlzk->setCurrentIndex(tools::loan::kStandardDiscount);
}

void TfrmToolLoanCalc::ClearLists() {
    // An empty TScheduleTexts empties each page.
    tabDebx->Show({});
    tabDebj->Show({});
}

void TfrmToolLoanCalc::Refuse(const QString& message) {
    // No schedule and no totals of an earlier input stay beside a refused one.
    ClearLists();
    FDialogs.messageBox(this, QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, QMessageBox::Ok);
}

void TfrmToolLoanCalc::btnCalcClick() {
    // The rate is checked on the window's thread before any work starts, so a bad rate never
    // starts a job. The same text then travels in RateText to the core.
    const std::string rate = edtDknll->text().toStdString();
    if (const auto checked = tools::loan::ParseLoanRate(rate); !checked) return Refuse(FromUtf8(checked.Error));
    tools::loan::LoanInput input;
    input.Amount = spnDkje->value();
    input.Years = spnDknx->value();
    input.RateText = rate;
    input.Discount = drpLlzk->currentIndex();
    // A refusal found while computing (amounts beyond the 64-bit range) is shown like one of the rate.
    FWork->Run<TBothSchedules>(
        [input](const TCancelFlag& cancel) {
            // The input is captured by value, so the job reads no widget. `cancel` lets the core
            // stop early.
            const auto schedules = tools::loan::CalcLoanSchedules(input, &cancel);
            if (!schedules) return TBothSchedules{{}, {}, FromUtf8(schedules.Error)};
            // Formatting also runs off the window's thread; the finishing lambda only hands
            // finished texts to the pages.
            return TBothSchedules{FormatSchedule(schedules.Value->Debx), FormatSchedule(schedules.Value->Debj), {}};
        },
        [this](TBothSchedules both) {
            // A refusal from the computation empties both pages and warns, the same way a bad rate
            // does.
            if (!both.Error.isEmpty()) return Refuse(both.Error);
            tabDebx->Show(std::move(both.Debx));
            tabDebj->Show(std::move(both.Debj));
        },
        FRevision->Current());
}
