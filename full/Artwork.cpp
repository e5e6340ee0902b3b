// Pictures drawn with QPainter (command-icon fallbacks, the splash), and the program icon from its SVG.
#include "full/Artwork.h"

#include "common/gui/SvgIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A rounded square shaded from the tile colour lightened to 135% at the top down to the plain
// colour, with a darker border and the glyph centred in bold white.
QPixmap glyphTile(const QString& glyph, const QColor& tile, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset puts the centre of the one-pixel pen on pixel centres, so the border
    // lies wholly inside the pixmap.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, tile.lighter(135));
    fill.setColorAt(1, tile);
    painter.setPen(QPen(tile.darker(140), 1));
    painter.setBrush(fill);
    // The corner radius is a fifth of the side: 3.2 pixels at size 16.
    painter.drawRoundedRect(box, size / 5.0, size / 5.0);
    QFont font;
    font.setBold(true);
    // A glyph of more than one character gets a smaller font: at size 32 a single character is 20
    // pixels and two characters are 14.
    font.setPixelSize(glyph.size() > 1 ? size * 9 / 20 : size * 13 / 20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, glyph);
    return pixmap;
}

// A pocket calculator: body, display and a 3 by 3 keypad.
QPixmap calculatorPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is laid out on a 32-unit grid, so at size 64 a unit is 2 pixels.
    const qreal unit = size / 32.0;
    painter.setPen(QPen(QColor(20, 40, 90), unit));
    painter.setBrush(QColor(40, 80, 160));
    painter.drawRoundedRect(QRectF(4 * unit, 1 * unit, 24 * unit, 30 * unit), 3 * unit, 3 * unit);
    painter.setBrush(QColor(210, 240, 210));
    painter.drawRect(QRectF(7 * unit, 4 * unit, 18 * unit, 7 * unit));
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Keys are 5 by 4 units: columns start at 7, 13.5 and 20 and rows at 14, 19.5 and 25,
            // ending inside the body; only the bottom-right key is orange.
            painter.setBrush(row == 2 && column == 2 ? QColor(230, 120, 40) : QColor(235, 235, 245));
            painter.drawRoundedRect(QRectF((7 + column * 6.5) * unit, (14 + row * 5.5) * unit, 5 * unit, 4 * unit),
                                    unit, unit);
        }
    return pixmap;
}

}  // namespace

QIcon CommandIcon(const QString& themeName, const QString& glyph, const QColor& tile) {
    QIcon fallback;
    // Four sizes let QIcon pick the nearest pixmap for the size asked; the fallback is used only
    // when the theme lacks themeName.
    for (int size : {16, 24, 32, 48}) fallback.addPixmap(glyphTile(glyph, tile, size));
    return QIcon::fromTheme(themeName, fallback);
}

QIcon ProgramIcon() {
    // The same picture as the desktop's icon org.numlet.Numlet; the resource lives in a static library.
    Q_INIT_RESOURCE(NumletIcon);
    return IconFromSvg(QStringLiteral(":/Numlet/numlet.svg"));
}

QStringList SplashFigureColumn() {
    // The prices of the computer-parts demo and their total.
    return {QStringLiteral("1390"), QStringLiteral("+1090"), QStringLiteral("+1180"), QStringLiteral("+615"),
            QStringLiteral("+510"), QStringLiteral("+1080"), QStringLiteral("+133"),  QStringLiteral("+260"),
            QStringLiteral("+30"),  QStringLiteral("+30"),   QStringLiteral("=6318")};
}

QPixmap SplashPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(18, 42, 96));
    sky.setColorAt(1, QColor(52, 110, 190));
    // The gradient covers the whole pixmap, so the unfilled pixmap needs no clearing.
    painter.fillRect(pixmap.rect(), sky);

    // A faint column of figures behind the title, like a long sum, kept above the title line.
    const QStringList lines = SplashFigureColumn();
    const int top = height / 20;
    const int titleTop = height * 3 / 5;
    // With height 300: top 15, titleTop 180, and 11 lines give a step of 15, so the figures end at
    // the title line.
    const int step = (titleTop - top) / int(lines.size());
    QFont figures;
    figures.setFamily(QStringLiteral("monospace"));
    figures.setPixelSize(std::min(height / 20, step));
    painter.setFont(figures);
    // An alpha of 40 out of 255 keeps the figures faint behind the picture and title.
    painter.setPen(QColor(255, 255, 255, 40));
    int y = top;
    for (const QString& line : lines) {
        painter.drawText(QRect(width * 6 / 10, y, width * 3 / 10, step), Qt::AlignRight | Qt::AlignVCenter, line);
        y += step;
    }

    // The calculator is a square a third of the height: at height 300 it spans y 60 to 160, above
    // the title at 180.
    painter.drawPixmap(width / 10, height / 5, calculatorPicture(height / 3));

    QFont title;
    title.setBold(true);
    title.setPixelSize(height / 7);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The title band starts at the same three-fifths line that bounds the figure column.
    painter.drawText(QRect(width / 10, height * 3 / 5, width * 8 / 10, height / 6), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Numlet v6.9"));
    QFont subtitle;
    subtitle.setPixelSize(height / 16);
    painter.setFont(subtitle);
    painter.setPen(QColor(220, 230, 255));
    painter.drawText(QRect(width / 10, height * 77 / 100, width * 8 / 10, height / 10),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("文档式计算器  ·  按 F5 得出结果"));
    return pixmap;
}
