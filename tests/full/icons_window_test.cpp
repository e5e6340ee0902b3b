// Numlet's icons: the commands' standard theme icons on a bare machine (bundled fallback theme) and on a desktop
// with its own theme, and the program icon drawn from its SVG.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/IconTheme.h"
#include "full/Artwork.h"
#include "full/U_MainCommandTable.h"

#include <QAction>
#include <QIcon>
#include <QImage>

class TIconsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Offscreen, the platform names no icon theme, as on a machine without a desktop.
    void everyCommandIconComesFromTheBundledTheme() {
        QIcon::setThemeName(QString());
        UseBundledIconTheme();
        QCOMPARE(QIcon::themeName(), kFallbackIconTheme);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        int withIcon = 0;
        for (const numlet::TCommandRow& row : numlet::MainCommandTable()) {
            if (!row.Icon.Name) continue;
            ++withIcon;
            const QString name = QString::fromLatin1(row.Icon.Name);
            auto* action = w.findChild<QAction*>(QString::fromLatin1(row.Name));
            QVERIFY2(action, row.Name);
            // A theme icon keeps its name; the code-drawn tile has none.
            QVERIFY2(QIcon::hasThemeIcon(name), qPrintable(name));
            QCOMPARE(action->icon().name(), name);
            QVERIFY2(!action->icon().pixmap(24, 24).isNull(), qPrintable(name));
        }
        QVERIFY(withIcon > 0);
    }

    // A desktop's own theme stays first; the names it lacks are found in the bundled theme.
    void aDesktopThemeKeepsItsPlace() {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        UseBundledIconTheme();
        QCOMPARE(QIcon::themeName(), QStringLiteral("Adwaita"));
        QCOMPARE(QIcon::fallbackThemeName(), kFallbackIconTheme);
        QVERIFY(QIcon::hasThemeIcon(QStringLiteral("document-open")));
        QVERIFY(QIcon::hasThemeIcon(QStringLiteral("internet-web-browser")));
        QIcon::setThemeName(QString());
    }

    void programIconIsTheBlueCalculator() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().last(), QSize(256, 256));
        // The middle of the keypad's left edge is the calculator's blue body.
        const QImage image = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor body = image.pixelColor(10, 48);
        QVERIFY2(body.blue() > 120 && body.red() < 80, qPrintable(body.name()));
    }
};

QTEST_MAIN(TIconsWindowTest)
#include "icons_window_test.moc"
