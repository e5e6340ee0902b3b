// The real standard dialogs behind TDialogs.
#include "Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>

QMessageBox::StandardButton TQtDialogs::messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                   const QString& text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    // Closing the box with Esc or its close button counts as its escape button, as QMessageBox decides it.
    return box.standardButton(box.clickedButton());
}

namespace {

// Qt's own dialog rather than the desktop's, so its texts follow the Chinese translations loaded at start-up.
QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const QString& start,
                      const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString TQtDialogs::openFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, title, start, filter, defaultSuffix);
}

QString TQtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, title, start, filter, defaultSuffix);
}

bool TQtDialogs::chooseFont(QWidget* parent, QFont& inOut)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, inOut, parent);
    if (ok)
        inOut = chosen;
    return ok;
}

bool TQtDialogs::chooseColor(QWidget* parent, QColor& inOut)
{
    const QColor chosen = QColorDialog::getColor(inOut, parent);
    if (!chosen.isValid())
        return false;
    inOut = chosen;
    return true;
}
