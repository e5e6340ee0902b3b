// One tab of the loan calculator: the schedule's report list above its totals panel and the CSV export.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class TDialogs;
class TScheduleModel;
struct TScheduleTexts;

class TSchedulePage : public QWidget {
    Q_OBJECT
public:
    // `exportName`: the file name the export offers ("等额本息.csv").
    TSchedulePage(TDialogs& dialogs, const QString& exportName, QWidget* parent = nullptr);

    QTableView* List;
    QLineEdit* TotalPayment;   // 总还款金额
    QLineEdit* TotalInterest;  // 总支付利息
    QPushButton* ExportButton;
    TScheduleModel* Model;

    // Replaces the rows and the totals.
    void Show(TScheduleTexts texts);

public slots:
    void ExportClick();

private:
    TDialogs& FDialogs;
    QString FExportName;
};
