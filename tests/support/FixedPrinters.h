// Test double for TPrinters: a fixed printer list; a "printer" that writes a PDF file (or refuses, as told), and a
// print dialog that records being asked and answers as told.
#pragma once

#include "full/Printers.h"

#include <QPageSize>
#include <QPrinter>

#include <functional>

class TFixedPrinters : public TPrinters {
public:
    QStringList names;  // empty: the system knows no printer
    QString pdfPath;    // where the printer's pages go; empty: the printer cannot be asked
    bool dialogAnswer = false;
    std::function<void(QPrinter&)> dialogChoice;  // what the user changes in the dialog before confirming
    int dialogsAsked = 0;
    QString refusal;  // what the queue says before a job ("": it takes jobs)
    QString failure;  // what it says after the job ("": taken)

    explicit TFixedPrinters(QStringList printers = {}, QString pdf = {})
        : names(std::move(printers)), pdfPath(std::move(pdf)) {}

    QStringList printerNames() override { return names; }
    QString defaultPrinterName() override { return names.isEmpty() ? QString() : names.first(); }

    bool setUpPrinter(QPrinter& printer, const QString& name) override {
        if (pdfPath.isEmpty() || !names.contains(name)) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }

    QString printerRefusal(const QString&) override { return refusal; }
    QString jobFailure(const QPrinter&) override { return failure; }

    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++dialogsAsked;
        if (dialogAnswer && dialogChoice) dialogChoice(printer);
        return dialogAnswer;
    }
};
