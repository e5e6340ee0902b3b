// The application object of the programs. Every handler reports its own errors (GuardedHandler, the
// background runner); an exception that still escapes one is a programming error, caught here as a last
// resort and logged so that the program goes on.
#pragma once

#include <QApplication>
#include <QString>

class TReportingApplication : public QApplication {
public:
    // name: the program, as the log line names it ("Numlet").
    TReportingApplication(int& argc, char** argv, const QString& name);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString FName;
};
