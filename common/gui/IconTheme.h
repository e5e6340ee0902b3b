// The icon theme the programs' commands are looked up in: the desktop's own, else a bundled fallback.
#pragma once

#include <QString>

// The bundled theme's name: our own icons over the Adwaita theme (a dependency of the package).
inline const QString kFallbackIconTheme = QStringLiteral("numlet-fallback");

// Makes QIcon::fromTheme find the standard freedesktop names on every machine: the bundled theme is the fallback
// of the desktop's theme, and the theme itself where the platform names none (a bare X server, offscreen), so the
// tool bar looks the same there as on a desktop.
void UseBundledIconTheme();
