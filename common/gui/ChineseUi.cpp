// Qt's Chinese translations and a CJK-capable default font.
#include "common/gui/ChineseUi.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallChineseUi(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Every QLocale made later without arguments is Chinese from here on, so numbers and dates
    // follow it too.
    QLocale::setDefault(chinese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Each name is tried on its own; a file that loads is owned by app and stays installed, one
    // that fails is deleted at once, and Qt's texts then stay in English.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder))
            app.installTranslator(translator);
        else
            delete translator;
    }

    const QStringList families = QFontDatabase::families();
    // The first family in this order that is installed wins and the search stops there; with none
    // installed the default font and the substitutions stay as they were.
    for (const char* family :
         {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", "Droid Sans Fallback"}) {
        if (families.contains(QString::fromLatin1(family))) {
            // The settings files name the Windows fonts of their origin; draw those in the CJK font.
            for (const char* windowsFont : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "SimSun", "宋体"})
                QFont::insertSubstitution(QString::fromUtf8(windowsFont), QString::fromLatin1(family));
            QFont font = QApplication::font();
            // Only the family list is replaced, so the size and other properties of the
            // application font are kept.
            font.setFamilies({QString::fromLatin1(family)});
            QApplication::setFont(font);
            return;
        }
    }
}
