// Seam for the standard dialogs (message boxes, file, font and colour dialogs), so tests can answer them.
#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>

class QWidget;

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // Shows a modal message box and returns the button chosen (the escape button when it is closed).
    virtual QMessageBox::StandardButton messageBox(
        QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;

    // A message box with its details behind a "显示详细信息" button. Without its own, a seam shows the text alone.
    virtual QMessageBox::StandardButton messageBoxWithDetails(QWidget* parent, QMessageBox::Icon icon,
                                                              const QString& title, const QString& text,
                                                              const QString& details,
                                                              QMessageBox::StandardButtons buttons) {
        (void)details;
        return messageBox(parent, icon, title, text, buttons);
    }

    // File dialogs. `start` is a folder or a file path to preselect; `filter` uses Qt's form
    // ("Name ( *.ext );;All Files ( *.* )"); `defaultSuffix` is added when the user types none.
    // An empty result means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix) = 0;

    // Font and colour dialogs, preset with inOut; true and inOut changed when the user confirmed.
    virtual bool chooseFont(QWidget* parent, QFont& inOut) = 0;
    virtual bool chooseColor(QWidget* parent, QColor& inOut) = 0;

    // The font dialog with a choice of the text's colour beside it, for a font that carries its colour; true and
    // both changed when the user confirmed (a font left as shown comes back exactly as given). Its sample is shown
    // on `background` (the text's own background; invalid: the dialog's). Without its own, a seam asks for the
    // font alone.
    virtual bool chooseFontAndColor(QWidget* parent, QFont& font, QColor& color, const QColor& background) {
        (void)color;
        (void)background;
        return chooseFont(parent, font);
    }
};

// The real dialogs: QMessageBox, QFileDialog, QFontDialog and QColorDialog, which speak Chinese once
// InstallChineseUi has loaded Qt's translations. The save dialog does not ask before replacing a file.
class TQtDialogs : public TDialogs {
public:
    QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) override;
    QMessageBox::StandardButton messageBoxWithDetails(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                      const QString& text, const QString& details,
                                                      QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                         const QString& defaultSuffix) override;
    bool chooseFont(QWidget* parent, QFont& inOut) override;
    bool chooseColor(QWidget* parent, QColor& inOut) override;
    bool chooseFontAndColor(QWidget* parent, QFont& font, QColor& color, const QColor& background) override;
};
