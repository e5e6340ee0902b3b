// A repayment schedule as the loan window lists it: seven columns of texts, formatted once, off the window's thread.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace tools::loan {
struct Schedule;
}

// One schedule with every amount written as "%.2f", and its two totals.
struct TScheduleTexts {
    std::vector<std::array<QString, 7>> Rows;
    QString TotalPayment;
    QString TotalInterest;
};

TScheduleTexts FormatSchedule(const tools::loan::Schedule& schedule);

class TScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<std::array<QString, 7>> rows);
    void Clear() { SetRows({}); }

    // The list as a CSV file: UTF-8 with a byte-order mark (so spreadsheets read the Chinese captions), the
    // captions as the first line, every amount exactly as shown, CR LF line ends.
    QByteArray ToCsv() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::array<QString, 7>> FRows;
};
