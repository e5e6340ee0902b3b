// TSchedulePage: a grid-lined, whole-row report list with 20-pixel rows and the seven fixed columns.
#include "tools/ui/SchedulePage.h"

#include "common/gui/ErrorReport.h"

#include "common/gui/Dialogs.h"
#include "common/gui/FileExport.h"
#include "tools/ui/ScheduleModel.h"
#include "tools/ui/ToolWindowKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pixel widths of the seven columns, in the model's column order.
constexpr int kColumnWidths[7] = {100, 100, 100, 100, 115, 115, 110};
// Row height in pixels. It is set as both the minimum and the default, with a fixed resize mode,
// so every row keeps exactly this height.
constexpr int kRowHeight = 20;

}  // namespace

// The model and the view are children of the page and are destroyed with it.
TSchedulePage::TSchedulePage(TDialogs& dialogs, const QString& exportName, QWidget* parent)
    : QWidget(parent), FDialogs(dialogs), FExportName(exportName) {
    Model = new TScheduleModel(this);
    List = new QTableView(this);
    List->setModel(Model);
    List->setShowGrid(true);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setWordWrap(false);
    List->verticalHeader()->hide();
    List->verticalHeader()->setMinimumSectionSize(kRowHeight);
    List->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    List->verticalHeader()->setDefaultSectionSize(kRowHeight);
    List->horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < 7; ++column) List->setColumnWidth(column, kColumnWidths[column]);

    // Each total is a read-only grey field, 140 pixels wide, that shows "0" until Show fills it.
    const auto totalField = [this] {
        auto* field = new QLineEdit(QStringLiteral("0"), this);
        MakeResultField(field);
        field->setFixedWidth(140);
        return field;
    };
    TotalPayment = totalField();
    TotalInterest = totalField();
    ExportButton = new QPushButton(QStringLiteral("导出CSV…"), this);
    // With autoDefault off, pressing Enter on the page does not trigger the export.
    ExportButton->setAutoDefault(false);
    connect(ExportButton, &QPushButton::clicked, this, Guarded(FDialogs, this, &TSchedulePage::ExportClick));

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("总还款金额:"), this));
    totals->addWidget(TotalPayment);
    totals->addWidget(new QLabel(QStringLiteral("元"), this));
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("总支付利息:"), this));
    totals->addWidget(TotalInterest);
    totals->addWidget(new QLabel(QStringLiteral("元"), this));
    totals->addStretch();
    totals->addWidget(ExportButton);

    // The list takes all spare height (stretch 1), and the totals row keeps its natural height
    // below it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(List, 1);
    column->addLayout(totals);
}

// The texts are taken by value and their rows are moved into the model, so a long schedule is not
// copied again.
void TSchedulePage::Show(TScheduleTexts texts) {
    Model->SetRows(std::move(texts.Rows));
    TotalPayment->setText(texts.TotalPayment);
    TotalInterest->setText(texts.TotalInterest);
}

void TSchedulePage::ExportClick() {
    // The CSV comes from a callback that reads the model's current rows, so the file holds the
    // amounts exactly as the list shows them.
    ExportToChosenFile(FDialogs, window(), QStringLiteral("导出CSV"), FExportName,
                       QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"), QStringLiteral("csv"),
                       [this] { return Model->ToCsv(); });
}
