// Pieces every tool window shares: the dialog frame, centring, the grey result field and the typed-key filter.
#pragma once

#include <QDialog>
#include <QObject>
#include <QSpinBox>
#include <QString>

#include <string>

#include "tools/core/Checked.h"

class QLineEdit;
class TDialogs;
class QWidget;

// A tool window: created once at start-up, placed near the screen's centre at its first showing (each one a step
// further down and right, so that they do not cover each other), hidden with its
// contents kept when closed.
class TToolDialog : public QDialog {
    Q_OBJECT
public:
    explicit TToolDialog(QWidget* parent = nullptr);
};

// The light grey of the result fields (colour value 15987699, 0xF3F3F3).
inline constexpr unsigned kResultFieldGrey = 0xF3F3F3;

// A fixed-size dialog with only a close button in its title bar.
void MakeFixedToolDialog(QDialog* dialog, const QString& caption);
// The four rows both converter windows share: number, list, the convert button, result; fixed size.
struct TConverterRows {
    QString NumberCaption;
    QWidget* Number;
    QString ListCaption;
    QWidget* List;
    QWidget* Convert;
    QWidget* Result;
};
void LayOutConverterRows(QDialog* dialog, const TConverterRows& rows);
// Read-only, grey; the built-in context menu offers copy and select-all.
void MakeResultField(QLineEdit* field);
// The grey background of a result field of another kind.
void PaintResultGrey(QWidget* field);

// Discards typed characters that are not in `allowed` (Backspace and Enter always pass). Only typing
// is filtered: shortcuts with Ctrl, pasting and text set by the program pass. Input methods are switched off on the
// field, since they would commit text past the key events.
class TTypedKeyFilter : public QObject {
public:
    TTypedKeyFilter(QWidget* field, QString allowed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString FAllowed;
};

class QAbstractSpinBox;
// The field's whole text is selected whenever it gets the focus, by mouse too, so typing replaces it.
void SelectAllOnFocus(QAbstractSpinBox* field);

// A spin field of whole numbers that changes no value silently: a keystroke it cannot take (a point, a sign, a
// digit past the maximum) is left out and reported through Refused, so the window says why (RefusalText).
class TWholeNumberField : public QSpinBox {
    Q_OBJECT
public:
    TWholeNumberField(const QString& name, int minimum, int maximum, int value, QWidget* parent);
    QValidator::State validate(QString& input, int& pos) const override;
    // "M只能是0到99之间的整数: 5." for the field called `caption`.
    QString RefusalText(const QString& caption, const QString& typed) const;

signals:
    void Refused(const QString& typed) const;
};

// A converter's answer shown: the value in the result field, or the result emptied and the refusal in a warning
// box under the window's own title.
void ShowConversion(TDialogs& dialogs, QDialog* window, QLineEdit* result, const tools::TChecked<std::string>& answer);
