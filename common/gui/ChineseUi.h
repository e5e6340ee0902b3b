// Chinese standard dialogs and buttons (Qt's own translations) and a font that renders Chinese.
#pragma once

class QApplication;

// Loads qtbase_zh_CN (and qt_zh_CN) from Qt's translations folder and picks a CJK-capable default font.
// Missing translations or fonts are not an error: the program then runs with Qt's defaults.
void InstallChineseUi(QApplication& app);
