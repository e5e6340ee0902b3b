// The shared frame, result field and key filter of the tool windows.
#include "tools/ui/ToolWindowKit.h"

#include "common/gui/Dialogs.h"
#include "common/gui/QtText.h"
#include "common/gui/WindowPlacement.h"

#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <QTimer>

namespace {

// Each tool window opens a step down and to the right of the one made before it, around the screen's centre,
// so that two open tools never hide each other exactly.
constexpr int kCascadeStep = 32;
// After this many windows the offsets start again from the first one.
constexpr int kCascadeCount = 6;

// Counts the tool windows made so far; the function-local static starts at 0 and is never reset.
int NextToolWindowIndex() {
    static int next = 0;
    return next++;
}

}  // namespace

TToolDialog::TToolDialog(QWidget* parent) : QDialog(parent) {
    // The shift is (i % 6 - 3) * 32, giving -96, -64, -32, 0, 32 and 64 pixels; the seventh window
    // goes back to -96. Both axes get the same shift, so the windows step along a diagonal.
    const int shift = (NextToolWindowIndex() % kCascadeCount - kCascadeCount / 2) * kCascadeStep;
    CentreOnFirstShow(*this, shift, shift);
}

void MakeFixedToolDialog(QDialog* dialog, const QString& caption) {
    // With CustomizeWindowHint, only the hints listed are used, so the frame gets a title and a
    // close button but no minimize or maximize button.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setSizeGripEnabled(false);
}

// Only the Base role changes, the background behind the text, so the text and selection colours
// stay as the palette has them.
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
    // Input methods are turned off so that composed text cannot reach the field without passing
    // the key check below.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(this);
}

bool TTypedKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Returning false passes the event on, so keys with no text (arrows, function keys) and
    // shortcuts with Ctrl, Meta or Alt are never filtered.
    if (text.isEmpty() || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    for (const QChar c : text) {
        if (c == QChar(8)) continue;
        // Enter, Tab and Escape are keys, not typing: Enter reaches the window, which computes.
        if (c.category() == QChar::Other_Control) continue;
        // A single character outside FAllowed swallows the whole key press.
        if (!FAllowed.contains(c)) return true;
    }
    return false;
}

void LayOutConverterRows(QDialog* dialog, const TConverterRows& rows) {
    auto* grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Column 1 is at least 220 pixels wide, so the number, list and result fields line up at one
    // width.
    grid->setColumnMinimumWidth(1, 220);
    grid->addWidget(new QLabel(rows.NumberCaption, dialog), 0, 0);
    grid->addWidget(rows.Number, 0, 1);
    grid->addWidget(new QLabel(rows.ListCaption, dialog), 1, 0);
    grid->addWidget(rows.List, 1, 1);
    grid->addWidget(rows.Convert, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("转换结果:"), dialog), 3, 0);
    grid->addWidget(rows.Result, 3, 1);
}

namespace {

class TSelectAllOnFocus : public QObject {
public:
    // The filter is a child of the field, so it is deleted with the field. This is why
    // SelectAllOnFocus can create it with new and keep no pointer.
    explicit TSelectAllOnFocus(QAbstractSpinBox* field) : QObject(field), FField(field) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the click that gave the focus has placed the cursor, or it would undo the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, FField, [field = FField] { field->selectAll(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractSpinBox* FField;
};

}  // namespace

void SelectAllOnFocus(QAbstractSpinBox* field) { new TSelectAllOnFocus(field); }

TWholeNumberField::TWholeNumberField(const QString& name, int minimum, int maximum, int value, QWidget* parent)
    : QSpinBox(parent) {
    setObjectName(name);
    setRange(minimum, maximum);
    setValue(value);
}

QValidator::State TWholeNumberField::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Refused is emitted during the field's check of the typed text, which is why windows connect
    // to it queued. input is the text that was refused.
    if (state == QValidator::Invalid) emit Refused(input);
    return state;
}

QString TWholeNumberField::RefusalText(const QString& caption, const QString& typed) const {
    // Example: caption "M", range 0 to 99 and typed "123" fill the four placeholders in that
    // order.
    return QStringLiteral("%1只能是%2到%3之间的整数: %4").arg(caption).arg(minimum()).arg(maximum()).arg(typed);
}

void ShowConversion(TDialogs& dialogs, QDialog* window, QLineEdit* result, const tools::TChecked<std::string>& answer) {
    // When the answer has a value, it fills the result. Otherwise the old result is cleared before
    // the warning, so a failed conversion never leaves an earlier answer showing.
    if (answer) {
        result->setText(FromUtf8(*answer.Value));
        return;
    }
    result->clear();
    dialogs.messageBox(window, QMessageBox::Warning, window->windowTitle(), FromUtf8(answer.Error), QMessageBox::Ok,
                       QMessageBox::Ok);
}
