// The five informational items (software, version, author, web site, e-mail) that the main windows add
// to their system menu. On Windows they go to the real system menu with the command identifiers 901 to 905;
// elsewhere window managers offer programs no such menu, so they go into fallbackMenu (the programs pass
// a submenu "程序信息(&I)" at the end of their Help menu). Choosing one does nothing.
#pragma once

#include <QStringList>

class QMenu;
class QWidget;

// The texts of the items 901 to 905, in order.
QStringList SystemMenuItemTexts();

void InstallSystemMenuItems(QWidget& window, QMenu& fallbackMenu);
