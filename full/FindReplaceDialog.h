// TFindReplaceDialog: the modeless find dialog "查找" and replace dialog "替换". They keep their texts and
// options while the program runs, and the find field offers the last ten searches of the run. The find
// dialog searches up or down; the replace dialog searches down and can limit Replace All to the selection.
#pragma once

#include <QDialog>

#include "full/core/TextSearch.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum class TKind { Find, Replace };
    TFindReplaceDialog(TKind kind, QWidget* parent);

    QString FindText() const;
    QString ReplaceText() const;  // empty for the find dialog
    TSearchOptions Options() const;
    // The find dialog with "向上" chosen; the replace dialog always searches down.
    bool SearchesUp() const;
    // The replace dialog with "仅在选定内容中" ticked.
    bool InSelection() const;
    // The find text, as the caret's selection gives it when the dialog opens.
    void SetFindText(const QString& text);
    // Puts a searched text at the top of the find field's list, which keeps the last ten.
    void RememberSearch(const QString& text);

    // Shows the dialog without waiting for it, in front, with the find text selected in its focused field.
    void Execute();

signals:
    void findNext();
    // Replace (all false) or Replace All (all true).
    void replace(bool all);
    // The find text or an option changed.
    void searchChanged();
    // Shown or hidden.
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Controls, named as in the design.
    QComboBox* drpFindText = nullptr;     // editable; the last ten searches
    QLineEdit* edtFindText = nullptr;     // its edit field
    QLineEdit* edtReplaceText = nullptr;  // the replace dialog only
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QRadioButton* radUp = nullptr;        // the find dialog only
    QRadioButton* radDown = nullptr;      // the find dialog only
    QCheckBox* chkInSelection = nullptr;  // the replace dialog only
    QPushButton* btnFindNext = nullptr;
    QPushButton* btnReplace = nullptr;     // the replace dialog only
    QPushButton* btnReplaceAll = nullptr;  // the replace dialog only
    QPushButton* btnCancel = nullptr;

    void UpdateButtons();
};
