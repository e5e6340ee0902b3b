// The general error report of both programs.
#include "common/gui/ErrorReport.h"

#include "common/gui/QtText.h"

#include "common/ParserAccess.h"

#include <new>

// Out of memory gets its fixed message, other standard exceptions their what() read as UTF-8,
// anything else a generic text.
QString ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return FromUtf8(kOutOfMemoryMessage);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

QString ErrorReportText(const QString& errorText) {
    // Text that already ends in '.' or the ideographic full stop U+3002 is kept; otherwise '.' is
    // added, e.g. "除数为零" becomes "除数为零.".
    if (errorText.endsWith(QLatin1Char('.')) || errorText.endsWith(QChar(0x3002))) return errorText;
    return errorText + QLatin1Char('.');
}

// The box always has OK alone, and its answer is not used.
void ReportError(TDialogs& dialogs, QWidget* parent, const QString& title, const QString& errorText) {
    dialogs.messageBox(parent, QMessageBox::Critical, title, ErrorReportText(errorText), QMessageBox::Ok,
                       QMessageBox::Ok);
}
