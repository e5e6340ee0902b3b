// The general error report: an error that escapes a command is shown with a stop icon and the program goes on.
// ErrorText is the one place where an exception becomes words; GuardedHandler keeps every handler's
// exceptions out of Qt's event loop.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

#include "common/gui/Dialogs.h"

class QWidget;

// What a user reads for an error: its message, or "内存不足，无法完成计算。" when memory ran out
// ("std::bad_alloc" tells a user nothing), or "未知错误".
QString ErrorText(const std::exception_ptr& error);

// The error's text followed by a full stop unless it already ends in one ("." or "。").
QString ErrorReportText(const QString& errorText);

// Message box: the text by ErrorReportText, the title (e.g. "Numlet"), a stop icon and an OK button.
void ReportError(TDialogs& dialogs, QWidget* parent, const QString& title, const QString& errorText);

// Runs one command; any exception that escapes it is reported and swallowed.
template <class Command>
void RunReportingErrors(TDialogs& dialogs, QWidget* parent, const QString& title, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (...) {
        ReportError(dialogs, parent, title, ErrorText(std::current_exception()));
    }
}

// A handler to connect to a signal: runs command under RunReportingErrors, so that no exception of a
// command ever reaches the event loop.
template <class Command>
std::function<void()> GuardedHandler(TDialogs& dialogs, QWidget* parent, const QString& title, Command command) {
    return [&dialogs, parent, title, command = std::move(command)]() mutable {
        RunReportingErrors(dialogs, parent, title, command);
    };
}

// GuardedHandler for a window's own handler, reported under the title "Numlet".
template <class Window>
std::function<void()> Guarded(TDialogs& dialogs, Window* window, void (Window::*handler)()) {
    return GuardedHandler(dialogs, window, QStringLiteral("Numlet"), [window, handler] { (window->*handler)(); });
}
