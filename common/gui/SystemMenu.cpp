// The informational system-menu items, on the real system menu where the platform has one.
#include "common/gui/SystemMenu.h"

#include "common/gui/ProgramInfo.h"

#include <QMenu>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The order of these five texts fixes the command identifiers, because the item at index i gets
// 901 + i.
QStringList SystemMenuItemTexts() {
    return {QStringLiteral("软件：Numlet"), QStringLiteral("版本：") + QString::fromLatin1(ProgramVersionText),
            QStringLiteral("作者：") + AuthorName(), QStringLiteral("网站：") + WebSiteAddress(),
            QStringLiteral("邮件：") + EmailAddress()};
}

void InstallSystemMenuItems(QWidget& window, QMenu& fallbackMenu) {
    const QStringList texts = SystemMenuItemTexts();
#ifdef Q_OS_WIN
    (void)fallbackMenu;
    // Asking for the window id makes Qt create the native window if there is none yet, and FALSE
    // asks for the window's own menu to change rather than a reset of it.
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 205, nullptr);
    for (int i = 0; i < texts.size(); ++i)
        AppendMenuW(menu, MF_STRING, 901 + i, reinterpret_cast<LPCWSTR>(texts[i].utf16()));
#else
    (void)window;
    // These actions have no handler, so choosing one does nothing.
    for (const QString& text : texts) fallbackMenu.addAction(text);  // informational: no handler
#endif
}
