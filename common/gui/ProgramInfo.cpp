// The maker's particulars shown by the About window and the system-menu items.
#include "common/gui/ProgramInfo.h"

#include <QtGlobal>

QString WebSiteAddress() {
    const QString configured = qEnvironmentVariable("NUMLET_WEBSITE").trimmed();
    return configured.isEmpty() ? QStringLiteral("https://numlet.example/") : configured;
}

QString AuthorName() { return QStringLiteral("Numlet 开发组"); }

QString EmailAddress() { return QStringLiteral("numlet@numlet.example"); }
