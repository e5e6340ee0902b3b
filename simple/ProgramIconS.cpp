// NumletS's own icon, rendered from the SVG in the program's resources at the sizes windows ask for.
#include "ProgramIconS.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon NumletSIcon() {
    // The resource lives in a static library: it is registered on first use.
    Q_INIT_RESOURCE(NumletSIcon);
    QSvgRenderer renderer(QStringLiteral(":/NumletS/numlets.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
