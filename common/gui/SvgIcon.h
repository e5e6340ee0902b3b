// An icon drawn from an SVG file (or resource) at the sizes windows, task bars and About windows ask for.
#pragma once

#include <QIcon>
#include <QString>

QIcon IconFromSvg(const QString& path);
