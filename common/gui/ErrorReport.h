// The general error report: an error that escapes a command is shown with a stop icon and the program goes on.
#pragma once

#include <QString>

#include <exception>
#include <new>
#include <utility>

#include "common/gui/Dialogs.h"

class QWidget;

// What the report says when memory ran out ("std::bad_alloc" tells a user nothing).
QString OutOfMemoryText();

// The error's text followed by a full stop unless it already ends in one ("." or "。").
QString ErrorReportText(const QString& errorText);

// Message box: the text by ErrorReportText, the title (e.g. "Numlet"), a stop icon and an OK button.
void ReportError(TDialogs& dialogs, QWidget* parent, const QString& title, const QString& errorText);

// Runs one command; any exception that escapes it is reported and swallowed.
template <class Command>
void RunReportingErrors(TDialogs& dialogs, QWidget* parent, const QString& title, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::bad_alloc&) {
        ReportError(dialogs, parent, title, OutOfMemoryText());
    } catch (const std::exception& e) {
        ReportError(dialogs, parent, title, QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(dialogs, parent, title, QStringLiteral("未知错误"));
    }
}
