// The shared frame, result field and key filter of the tool windows.
#include "tools/ui/ToolWindowKit.h"

#include "common/gui/WindowPlacement.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>

TToolDialog::TToolDialog(QWidget* parent) : QDialog(parent) { CentreOnFirstShow(*this); }

void MakeFixedToolDialog(QDialog* dialog, const QString& caption) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setSizeGripEnabled(false);
}

void PaintResultGrey(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(kResultFieldGrey));
    field->setPalette(palette);
}

void MakeResultField(QLineEdit* field) {
    field->setReadOnly(true);
    PaintResultGrey(field);
}

TTypedKeyFilter::TTypedKeyFilter(QWidget* field, QString allowed) : QObject(field), FAllowed(std::move(allowed)) {
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(this);
}

bool TTypedKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    for (const QChar c : text) {
        if (c == QChar(8)) continue;
        // Enter is a typed character ("\r") that the filter may discard; Tab and Escape are keys, not typing.
        if (c != QChar(13) && c.category() == QChar::Other_Control) continue;
        if (!FAllowed.contains(c)) return true;
    }
    return false;
}

void LayOutConverterRows(QDialog* dialog, const TConverterRows& rows) {
    auto* grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnMinimumWidth(1, 220);
    grid->addWidget(new QLabel(rows.NumberCaption, dialog), 0, 0);
    grid->addWidget(rows.Number, 0, 1);
    grid->addWidget(new QLabel(rows.ListCaption, dialog), 1, 0);
    grid->addWidget(rows.List, 1, 1);
    grid->addWidget(rows.Convert, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("转换结果:"), dialog), 3, 0);
    grid->addWidget(rows.Result, 3, 1);
}
