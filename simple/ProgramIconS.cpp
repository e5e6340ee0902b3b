// NumletS's own icon, rendered from the SVG in the program's resources.
#include "simple/ProgramIconS.h"

#include "common/gui/SvgIcon.h"

QIcon NumletSIcon() {
    // The resource lives in a static library: it is registered on first use.
    Q_INIT_RESOURCE(NumletSIcon);
    return IconFromSvg(QStringLiteral(":/NumletS/numlets.svg"));
}
