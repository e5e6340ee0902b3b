// TOperandEdit: the long-integer tool's operand field. A line edit lays out its whole text at every change, which
// froze the window for minutes on a pasted number of millions of digits; beyond a few thousand digits this field
// keeps the operand aside and shows its first and last digits and their count instead, read-only. Backspace or
// Delete clears such an operand; pasting replaces it.
#pragma once

#include <QLineEdit>
#include <QString>

class TOperandEdit : public QLineEdit {
    Q_OBJECT
public:
    // Operands up to this length are edited as ordinary text.
    static constexpr qsizetype kEditableLength = 4096;

    TOperandEdit(const QString& text, QWidget* parent);

    // The operand as typed or pasted, whatever is shown.
    QString operand() const { return FHeld ? FOperand : text(); }
    void setOperand(QString operand);
    bool isHeld() const { return FHeld; }

    // The operand pasted in place of the selection (or at the cursor), as the paste shortcut, the context menu and
    // a drop do it.
    void pasteOperand(const QString& pasted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString FOperand;
    bool FHeld = false;
};
