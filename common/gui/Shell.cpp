// TDesktopShell: files and addresses handed to the desktop's default applications.
#include "common/gui/Shell.h"

#include <QDesktopServices>

bool TDesktopShell::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool TDesktopShell::openFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
