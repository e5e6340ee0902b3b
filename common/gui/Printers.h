// Seam for the system's printers (CUPS through Qt) and the print dialog, so tests can say "no printer".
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
};

// The real printers: QPrinterInfo's list and Qt's print dialog.
class TSystemPrinters : public TPrinters {
public:
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    bool setUpPrinter(QPrinter& printer, const QString& name) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
};
