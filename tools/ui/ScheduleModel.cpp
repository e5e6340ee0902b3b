// TScheduleModel and the formatting of a schedule for it.
#include "tools/ui/ScheduleModel.h"

#include "common/gui/QtText.h"

#include "tools/core/DecimalFormat.h"
#include "tools/core/LoanSchedule.h"
#include "tools/ui/TextExport.h"

namespace {

// The list and the CSV show the text the loan core already formatted, so no amount is formatted a
// second time here.
QString Amount(const tools::loan::TAmount& value) { return QString::fromStdString(value.Text); }

QString Caption(int column) {
    // at() throws for a column outside the caption table instead of reading past its end.
    const auto caption = tools::loan::kColumnCaptions.at(static_cast<size_t>(column));
    return FromUtf8(caption);
}

}  // namespace

// Builds every cell's string once, up front, so data() only has to index. The seven cells follow
// the caption order: caption, payment, principal, interest, then the three running sums.
TScheduleTexts FormatSchedule(const tools::loan::Schedule& schedule) {
    TScheduleTexts texts;
    texts.Rows.reserve(schedule.Rows.size());
    for (const auto& row : schedule.Rows)
        texts.Rows.push_back({QString::fromStdString(row.Caption), Amount(row.Payment), Amount(row.Principal),
                              Amount(row.Interest), Amount(row.PrincipalSoFar), Amount(row.InterestSoFar),
                              Amount(row.PaymentSoFar)});
    texts.TotalPayment = Amount(schedule.TotalPayment);
    texts.TotalInterest = Amount(schedule.TotalInterest);
    return texts;
}

void TScheduleModel::SetRows(std::vector<std::array<QString, 7>> rows) {
    // A full reset rather than row inserts: views drop their cached rows and selection, so any
    // number of rows, zero included, can replace the old ones.
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

QByteArray TScheduleModel::ToCsv() const {
    QString text;
    // Writes one CSV line from any callable that maps a column index to its text. The caption line
    // and the data rows share it, so both get the same quoting and separators.
    const auto appendLine = [&text](auto fieldOf) {
        for (int column = 0; column < 7; ++column) {
            if (column > 0) text += QLatin1Char(',');
            text += CsvField(fieldOf(column));
        }
        text += QLatin1String("\r\n");
    };
    appendLine(Caption);
    for (const auto& row : FRows) appendLine([&row](int column) { return row[static_cast<size_t>(column)]; });
    // The marker bytes are prepended to the UTF-8 text, so they come before the caption line.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

int TScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TScheduleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant TScheduleModel::data(const QModelIndex& index, int role) const {
    // rowCount() with the default parent gives the number of rows. An index from before a reset
    // that points past FRows returns nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return FRows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}

QVariant TScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 7) return {};
    if (role == Qt::DisplayRole) return Caption(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (section == 0 ? Qt::AlignLeft : Qt::AlignRight));
    return {};
}
