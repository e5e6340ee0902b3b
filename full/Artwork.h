// The program's pictures: command icons (drawn fallbacks for the desktop's icon theme), the program icon (from
// its SVG) and the splash picture drawn in code.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The desktop theme's icon themeName when there is one, else a coloured tile showing glyph.
QIcon CommandIcon(const QString& themeName, const QString& glyph, const QColor& tile);

QIcon ProgramIcon();

// The column of figures the splash picture shows: terms, then "=" and their sum.
QStringList SplashFigureColumn();

// The splash window's picture at the given size.
QPixmap SplashPicture(int width, int height);
