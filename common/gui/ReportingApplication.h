// The application object of the programs: an exception that escapes any event handler (a command, a
// notification) goes to the general error report instead of ending the program.
#pragma once

#include <QApplication>
#include <QString>

class TDialogs;

class TReportingApplication : public QApplication {
public:
    // title: the title of the report's message box ("Numlet").
    TReportingApplication(int& argc, char** argv, const QString& title);

    // The dialogs that show the report; until set, an escaping exception is only written to stderr.
    void SetDialogs(TDialogs* dialogs) { FDialogs = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& text);

    QString FTitle;
    TDialogs* FDialogs = nullptr;
};
