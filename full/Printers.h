// Seam for the system's printers (CUPS through Qt) and the print dialog, so tests can say "no printer" or "the
// printer refused the job".
#pragma once

#include <QStringList>

class QPrinter;
class QWidget;

class TPrinters {
public:
    virtual ~TPrinters() = default;

    // The printers the system knows, and its default one; both empty when there is none.
    virtual QStringList printerNames() = 0;
    virtual QString defaultPrinterName() = 0;

    // Points `printer` at the named printer with that printer's default paper; false when it cannot be asked.
    virtual bool setUpPrinter(QPrinter& printer, const QString& name) = 0;

    // The print dialog on `printer`; true when the user chose to print (the printer then holds the choice).
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;

    // Why the named printer cannot take a job now, in Chinese and naming it; "" when it can. Asked before a job,
    // since a painter's end reports no refusal.
    virtual QString printerRefusal(const QString& name) {
        (void)name;
        return {};
    }

    // Why the job just sent to `printer` failed, in Chinese and naming the printer; "" when it was taken. Without
    // its own, a seam reads the printer's state.
    virtual QString jobFailure(const QPrinter& printer);
};

// The real printers: QPrinterInfo's list and Qt's print dialog.
class TSystemPrinters : public TPrinters {
public:
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    bool setUpPrinter(QPrinter& printer, const QString& name) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    // The scheduler's own view (libcups): the queue exists and accepts jobs; the job was accepted.
    QString printerRefusal(const QString& name) override;
    QString jobFailure(const QPrinter& printer) override;
};
