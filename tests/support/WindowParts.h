// Finding a window's controls by their object names, for tests and benchmarks that look inside a window.
#pragma once

#include <QObject>
#include <QString>

// The child of that type and name; a missing one ends the run, since every later step would fail on it.
template <class Part>
Part* PartOf(const QObject& window, const char* name) {
    Part* part = window.findChild<Part*>(QLatin1String(name));
    if (!part) qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return part;
}
