// The shared frame, result field and key filter of the tool windows.
#include "ToolWindowKit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>

void MakeFixedToolDialog(QDialog* dialog, const QString& caption)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setSizeGripEnabled(false);
}

void TToolDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FCentred)
        return;
    FCentred = true;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void PaintResultGrey(QWidget* field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(kResultFieldGrey));
    field->setPalette(palette);
}

void MakeResultField(QLineEdit* field)
{
    field->setReadOnly(true);
    PaintResultGrey(field);
}

TTypedKeyFilter::TTypedKeyFilter(QWidget* field, QString allowed) : QObject(field), FAllowed(std::move(allowed))
{
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(this);
}

bool TTypedKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    for (const QChar c : text) {
        if (c == QChar(8))
            continue;
        // Enter is a typed character ("\r") that the filter may discard; Tab and Escape are keys, not typing.
        if (c != QChar(13) && c.category() == QChar::Other_Control)
            continue;
        if (!FAllowed.contains(c))
            return true;
    }
    return false;
}
