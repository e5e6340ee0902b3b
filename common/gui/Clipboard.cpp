// Clipboard access through the application's clipboard object.
#include "common/gui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ReadClipboard() { return QGuiApplication::clipboard()->text(); }
