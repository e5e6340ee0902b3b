// TReportingApplication: the general error report around every event the application delivers.
#include "common/gui/ReportingApplication.h"

#include "common/gui/ErrorReport.h"

#include <exception>
#include <new>

TReportingApplication::TReportingApplication(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv), FTitle(title) {}

bool TReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report(OutOfMemoryText());
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("未知错误"));
    }
    return false;
}

void TReportingApplication::report(const QString& text) {
    if (FDialogs)
        ReportError(*FDialogs, activeWindow(), FTitle, text);
    else
        qWarning("%s", qPrintable(ErrorReportText(text)));
}
