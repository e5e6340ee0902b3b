// The revision of a window's input: a count of the changes of the fields a calculation reads, so that a
// result computed meanwhile can tell whether it still belongs to what the window shows.
#pragma once

#include <QObject>
#include <QPointer>

#include "common/gui/BackgroundWork.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class TInputRevision : public QObject {
public:
    explicit TInputRevision(QObject* parent) : QObject(parent) {}

    // Every change of the field's text (or state) makes a new revision.
    void Watch(QLineEdit* field);
    void Watch(QPlainTextEdit* field);
    void Watch(QAbstractButton* field);
    void Watch(QComboBox* field);
    void Watch(QSpinBox* field);

    void Changed() { ++FRevision; }
    quint64 Value() const { return FRevision; }

    // For TBackgroundWork::Run: true while the input is still the one of this call.
    TBackgroundWork::TStillCurrent Current() const {
        return [self = QPointer<const TInputRevision>(this), revision = FRevision] {
            return self && self->FRevision == revision;
        };
    }

private:
    quint64 FRevision = 0;
};
