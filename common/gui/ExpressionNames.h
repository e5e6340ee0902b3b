// The names of the expression language, as typing help offers them.
#pragma once

#include <QStringList>

// Every variable and function the engine knows, in upper case, sorted, once each (PI and LE, which the document
// rules replace before the engine sees them, are not among them).
const QStringList& ExpressionNames();
