// The system's printers behind TPrinters.
#include "common/gui/Printers.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

QStringList TSystemPrinters::printerNames() { return QPrinterInfo::availablePrinterNames(); }

QString TSystemPrinters::defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool TSystemPrinters::setUpPrinter(QPrinter& printer, const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return false;
    printer.setPrinterName(name);
    // QPrinter keeps its own A4 rather than adopting the queue's default paper.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid()) printer.setPageSize(paper);
    return true;
}

bool TSystemPrinters::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
