// TDesktopShell: files and addresses handed to the desktop's default applications.
#include "common/gui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

bool TDesktopShell::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

// A local path becomes a file URL, so the desktop opens it with that file type's default
// application.
bool TDesktopShell::openFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void OpenHelpPage(TShell& shell, const QString& programFolder) {
    const QDir folder(programFolder);
    // help.html is tried first; the first one that is a regular file is opened. A folder with
    // either name is skipped, and the result of openFile is not checked.
    for (const QString& name : {QStringLiteral("help.html"), QStringLiteral("Help.html")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isFile()) {
            shell.openFile(path);
            return;
        }
    }
}
