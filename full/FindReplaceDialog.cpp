// TFindReplaceDialog: the controls of the find and replace dialogs.
#include "full/FindReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// This caps the search history: it is both the combo box's maximum count and the limit
// RememberSearch trims to.
constexpr int kRememberedSearches = 10;

}  // namespace

// The kind decides which controls exist. The replace field, the Replace buttons and the
// in-selection box exist only for Replace; the direction buttons exist only for Find. The getters
// below check those pointers before use, and the tab order chooses its path with them.
TFindReplaceDialog::TFindReplaceDialog(TKind kind, QWidget* parent) : QDialog(parent) {
    const bool replacing = kind == TKind::Replace;
    setObjectName(replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replacing ? QStringLiteral("替换") : QStringLiteral("查找"));
    // Modeless, so the editor stays usable while the dialog is open.
    setModal(false);

    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel(QStringLiteral("查找内容(&N):"), this);
    drpFindText = new QComboBox(this);
    drpFindText->setObjectName(QStringLiteral("drpFindText"));
    drpFindText->setEditable(true);
    drpFindText->setInsertPolicy(QComboBox::NoInsert);  // the list takes what was searched, not what was typed
    drpFindText->setCompleter(nullptr);                 // typing types, nothing is filled in
    drpFindText->setMaxCount(kRememberedSearches);
    drpFindText->setMinimumWidth(220);
    // The find text is read from, and signals come from, the combo box's own line edit, not from a
    // separate field.
    edtFindText = drpFindText->lineEdit();
    edtFindText->setObjectName(QStringLiteral("edtFindText"));
    // The buddy lets the label's Alt+N shortcut focus the combo box.
    findLabel->setBuddy(drpFindText);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(drpFindText, 0, 1);
    if (replacing) {
        auto* replaceLabel = new QLabel(QStringLiteral("替换为(&P):"), this);
        edtReplaceText = new QLineEdit(this);
        edtReplaceText->setObjectName(QStringLiteral("edtReplaceText"));
        replaceLabel->setBuddy(edtReplaceText);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(edtReplaceText, 1, 1);
    }
    chkWholeWord = new QCheckBox(QStringLiteral("全字匹配(&W)"), this);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    chkMatchCase = new QCheckBox(QStringLiteral("区分大小写(&C)"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addSpacing(8);
    left->addWidget(chkWholeWord);
    left->addWidget(chkMatchCase);
    if (replacing) {
        chkInSelection = new QCheckBox(QStringLiteral("仅在选定内容中"), this);
        chkInSelection->setObjectName(QStringLiteral("chkInSelection"));
        left->addWidget(chkInSelection);
    } else {
        auto* direction = new QGroupBox(QStringLiteral("方向"), this);
        radUp = new QRadioButton(QStringLiteral("向上"), direction);
        radUp->setObjectName(QStringLiteral("radUp"));
        radDown = new QRadioButton(QStringLiteral("向下"), direction);
        radDown->setObjectName(QStringLiteral("radDown"));
        // Down starts checked, so SearchesUp is false until the user picks Up.
        radDown->setChecked(true);
        auto* directionLayout = new QHBoxLayout(direction);
        directionLayout->addWidget(radUp);
        directionLayout->addWidget(radDown);
        left->addWidget(direction);
        // The two radio buttons are exclusive, so every change of direction toggles radUp. That
        // makes one connection enough to report it.
        connect(radUp, &QRadioButton::toggled, this, &TFindReplaceDialog::searchChanged);
    }
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    btnFindNext = new QPushButton(QStringLiteral("查找下一个(&F)"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    // As the default button, Find Next is pressed by Enter in the find field.
    btnFindNext->setDefault(true);
    buttons->addWidget(btnFindNext);
    connect(btnFindNext, &QPushButton::clicked, this, &TFindReplaceDialog::findNext);
    if (replacing) {
        btnReplace = new QPushButton(QStringLiteral("替换(&R)"), this);
        btnReplace->setObjectName(QStringLiteral("btnReplace"));
        btnReplaceAll = new QPushButton(QStringLiteral("全部替换(&A)"), this);
        btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
        buttons->addWidget(btnReplace);
        buttons->addWidget(btnReplaceAll);
        // The flag tells ReplaceDialogReplace whether to replace one occurrence (false) or all of
        // them (true).
        connect(btnReplace, &QPushButton::clicked, this, [this] { emit replace(false); });
        connect(btnReplaceAll, &QPushButton::clicked, this, [this] { emit replace(true); });
    }
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    // Cancel hides the dialog rather than destroying it, so its text and history stay for the next
    // Execute. hideEvent still reports the change of visibility.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::hide);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the Replace dialog has a replace field, so the tab chain passes through it or goes
    // straight to the whole-word box.
    QWidget::setTabOrder(drpFindText, edtReplaceText ? edtReplaceText : static_cast<QWidget*>(chkWholeWord));
    if (edtReplaceText) QWidget::setTabOrder(edtReplaceText, chkWholeWord);
    QWidget::setTabOrder(chkWholeWord, chkMatchCase);
    QWidget::setTabOrder(chkMatchCase, btnFindNext);

    // textChanged fires both for typing and for SetFindText, so a find text taken from the
    // selection also updates the buttons and the highlight.
    connect(edtFindText, &QLineEdit::textChanged, this, &TFindReplaceDialog::UpdateButtons);
    connect(edtFindText, &QLineEdit::textChanged, this, &TFindReplaceDialog::searchChanged);
    connect(chkMatchCase, &QCheckBox::toggled, this, &TFindReplaceDialog::searchChanged);
    connect(chkWholeWord, &QCheckBox::toggled, this, &TFindReplaceDialog::searchChanged);
    // The find field starts empty, so the search buttons start disabled.
    UpdateButtons();
}

QString TFindReplaceDialog::FindText() const { return edtFindText->text(); }

QString TFindReplaceDialog::ReplaceText() const { return edtReplaceText ? edtReplaceText->text() : QString(); }

// Brace initialization fills TSearchOptions in its declaration order, so the order of these two
// values is tied to that declaration.
TSearchOptions TFindReplaceDialog::Options() const { return {chkMatchCase->isChecked(), chkWholeWord->isChecked()}; }

// The Replace dialog has no radUp, so it always searches down.
bool TFindReplaceDialog::SearchesUp() const { return radUp && radUp->isChecked(); }

// The Find dialog has no chkInSelection, so it never limits itself to the selection.
bool TFindReplaceDialog::InSelection() const { return chkInSelection && chkInSelection->isChecked(); }

void TFindReplaceDialog::SetFindText(const QString& text) { edtFindText->setText(text); }

// Empty searches are not remembered. A repeat, matched exactly and with case, moves to the top
// instead of appearing twice: [a, b, c] searched for b becomes [b, a, c]. The typed text and caret
// are saved and restored around the list changes, and the signal blocker keeps the restoration
// from firing searchChanged.
void TFindReplaceDialog::RememberSearch(const QString& text) {
    if (text.isEmpty()) return;
    const QString typed = edtFindText->text();
    const int cursor = edtFindText->cursorPosition();
    const QSignalBlocker quiet(edtFindText);  // the field keeps its text; the list only reorders
    const int known = drpFindText->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (known >= 0) drpFindText->removeItem(known);
    drpFindText->insertItem(0, text);
    while (drpFindText->count() > kRememberedSearches) drpFindText->removeItem(drpFindText->count() - 1);
    drpFindText->setEditText(typed);
    edtFindText->setCursorPosition(cursor);
}

void TFindReplaceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Emitted after the base handling, so listeners see isVisible() already true.
    emit visibilityChanged(true);
}

void TFindReplaceDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit visibilityChanged(false);
}

// Raising and activating brings back a dialog that is already open behind the window. Selecting
// the find text lets typing replace it at once.
void TFindReplaceDialog::Execute() {
    show();
    raise();
    activateWindow();
    edtFindText->setFocus();
    edtFindText->selectAll();
}

// As the system dialogs do: nothing to search for, no button to search with.
void TFindReplaceDialog::UpdateButtons() {
    // Whitespace counts as something to search for; only an empty field disables the buttons.
    const bool any = !edtFindText->text().isEmpty();
    btnFindNext->setEnabled(any);
    if (btnReplace) {
        btnReplace->setEnabled(any);
        btnReplaceAll->setEnabled(any);
    }
}
