// TFindReplaceDialog: the modeless find dialog "查找" and replace dialog "替换". They keep their texts and
// options while the program runs; the search always runs towards the end of the text.
#pragma once

#include <QDialog>

#include "full/core/TextSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum class TKind { Find, Replace };
    TFindReplaceDialog(TKind kind, QWidget* parent);

    QString FindText() const;
    QString ReplaceText() const;  // empty for the find dialog
    TSearchOptions Options() const;

    // Shows the dialog without waiting for it, in front, with the find text selected in its focused field.
    void Execute();

    QLineEdit* edtFindText = nullptr;
    QLineEdit* edtReplaceText = nullptr;  // the replace dialog only
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* btnFindNext = nullptr;
    QPushButton* btnReplace = nullptr;     // the replace dialog only
    QPushButton* btnReplaceAll = nullptr;  // the replace dialog only
    QPushButton* btnCancel = nullptr;

signals:
    void findNext();
    // Replace (all false) or Replace All (all true).
    void replace(bool all);

private:
    void UpdateButtons();
};
