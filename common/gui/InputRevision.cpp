// TInputRevision: the fields' change signals, counted.
#include "common/gui/InputRevision.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

// Each overload connects one change signal to Changed and drops its arguments, so every emission
// adds exactly one to the revision.
void TInputRevision::Watch(QLineEdit* field) {
    connect(field, &QLineEdit::textChanged, this, &TInputRevision::Changed);
}

void TInputRevision::Watch(QPlainTextEdit* field) {
    connect(field, &QPlainTextEdit::textChanged, this, &TInputRevision::Changed);
}

// Only a checkable button emits toggled; a plain push button watched here never changes the
// revision.
void TInputRevision::Watch(QAbstractButton* field) {
    connect(field, &QAbstractButton::toggled, this, &TInputRevision::Changed);
}

void TInputRevision::Watch(QComboBox* field) {
    connect(field, &QComboBox::currentIndexChanged, this, &TInputRevision::Changed);
}

void TInputRevision::Watch(QSpinBox* field) { connect(field, &QSpinBox::valueChanged, this, &TInputRevision::Changed); }
