// The program's pictures, drawn in code: command icons (fallbacks for the desktop's icon theme),
// the program icon and the splash picture.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The desktop theme's icon themeName when there is one, else a coloured tile showing glyph.
QIcon CommandIcon(const QString& themeName, const QString& glyph, const QColor& tile);

QIcon ProgramIcon();

// The splash window's picture at the given size.
QPixmap SplashPicture(int width, int height);
