// Draws the print preview of the demo "复杂运算" into a PNG (run offscreen, by hand).
#include "common/gui/ChineseUi.h"
#include "full/Artwork.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"
#include "full/core/DemoDocuments.h"
#include "tests/support/FixedPrinters.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Exactly one argument, the PNG path, is accepted; anything else prints the usage and stops
    // before any window is built.
    if (argc != 2) {
        std::fprintf(stderr, "usage: numlet_preview_screenshot OUT.png\n");
        return 64;
    }
    QApplication::setApplicationName(QStringLiteral("Numlet"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallChineseUi(app);
    TScriptedDialogs dialogs;
    TFixedPrinters printers({QStringLiteral("PDF")});  // a printer that cannot be asked: letter paper
    TQuillonPreviewForm preview(printers, dialogs);
    QStringList lines;
    // The demo's lines are held as std::string, so each one is turned into a QString, read as
    // UTF-8, before rendering.
    for (const std::string& line : DemoComplexCalculation().Lines) lines << QString::fromStdString(line);
    RenderLinesToPreview(lines, *npvNicePreview(preview));
    preview.show();
    // One round of events lets the shown preview lay out and paint before grab() copies it;
    // whether the save works decides the exit status.
    QApplication::processEvents();
    if (!preview.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "numlet_preview_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
