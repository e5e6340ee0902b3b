// The system's printers behind TPrinters: Qt's list and dialog, and the scheduler asked directly through libcups
// whether a queue takes jobs and whether a job was taken.
#include "full/Printers.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

QString PrinterText(const QString& name, const QString& what) {
    return QStringLiteral("打印机“%1”%2。").arg(name, what);
}

// Whether the scheduler answers at all: without it a lookup only says "not found".
bool SchedulerAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

// The scheduler's reason after a failed request, with its status for the cases a user can act on.
QString LastCupsError() {
    const ipp_status_t status = cupsLastError();
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("不接受打印任务");
        case IPP_STATUS_ERROR_NOT_FOUND: return QStringLiteral("不存在");
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        case IPP_STATUS_ERROR_INTERNAL: return QStringLiteral("无法连接打印服务");
        default: break;
    }
    const char* text = cupsLastErrorString();
    return QStringLiteral("无法打印（%1）").arg(QString::fromUtf8(text && *text ? text : ippErrorString(status)));
}

}  // namespace

QString TPrinters::jobFailure(const QPrinter& printer) {
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return PrinterText(printer.printerName(), QStringLiteral("打印失败"));
    return {};
}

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

QString TSystemPrinters::printerRefusal(const QString& name) {
    // A file or PDF "printer" of the print dialog has no queue to ask.
    if (name.isEmpty()) return {};
    // Qt names a queue's saved instance "queue/instance".
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        if (!SchedulerAnswers()) return PrinterText(name, QStringLiteral("无法连接打印服务"));
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND)
            return PrinterText(name, QStringLiteral("不存在"));
        return PrinterText(name, LastCupsError());
    }
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && QByteArray(accepting) == "false";
    cupsFreeDests(1, dest);
    return refuses ? PrinterText(name, QStringLiteral("不接受打印任务")) : QString();
}

// Qt hands the finished job to the scheduler on the calling thread as the painter ends, so the scheduler's answer
// to that request is this thread's last CUPS error.
QString TSystemPrinters::jobFailure(const QPrinter& printer) {
    QString fromState = TPrinters::jobFailure(printer);
    if (printer.outputFormat() != QPrinter::NativeFormat) return fromState;
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return PrinterText(printer.printerName(), LastCupsError());
    return fromState;
}
