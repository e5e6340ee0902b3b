// UseBundledIconTheme: registers the theme in the resources and chooses it where the platform has no theme.
#include "common/gui/IconTheme.h"

#include <QIcon>
#include <QStandardPaths>
#include <QStringList>

void UseBundledIconTheme() {
    // The resource lives in a static library: it is registered on first use.
    Q_INIT_RESOURCE(IconTheme);
    // A platform without a desktop (offscreen, minimal) searches no folder at all; the XDG icon folders hold Adwaita.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                   QStandardPaths::LocateDirectory);
    wanted.append(QStringLiteral(":/icons"));
    for (const QString& path : wanted)
        if (!paths.contains(path)) paths.append(path);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(kFallbackIconTheme);
    // hicolor holds application icons only; a platform that names no other theme has none for commands.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QStringLiteral("hicolor")) QIcon::setThemeName(kFallbackIconTheme);
}
