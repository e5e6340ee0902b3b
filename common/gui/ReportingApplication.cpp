// TReportingApplication: the last-resort net around every event the application delivers.
#include "common/gui/ReportingApplication.h"

#include "common/gui/ErrorReport.h"

#include <exception>

TReportingApplication::TReportingApplication(int& argc, char** argv, const QString& name)
    : QApplication(argc, argv), FName(name) {}

// Every event passes through here. A throw from any receiver is logged with the program's name and
// the error's text instead of leaving the event loop.
bool TReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        qCritical("%s: an error escaped a handler: %s", qPrintable(FName),
                  qPrintable(ErrorText(std::current_exception())));
    }
    // Reached only after a caught exception: the event counts as not handled.
    return false;
}
