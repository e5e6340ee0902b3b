// Typing help in NumletS's expression box: function and variable names are completed (typing "sq" offers SQR and
// SQRT; Tab or Enter takes the chosen one), and the bracket next to the caret is shown with its partner.
#pragma once

#include <QObject>

class QCompleter;
class QLineEdit;
class QStringListModel;

class TExpressionAssist : public QObject {
    Q_OBJECT
public:
    explicit TExpressionAssist(QLineEdit& field);

    // The completion list is open: Enter takes a name instead of calculating.
    bool Completing() const;
    QCompleter* Completer() const { return FCompleter; }

    // The name being typed: the letters just before the caret (empty when the caret follows no letter).
    static QString WordBefore(const QString& text, int caret);
    // The position of the bracket that pairs with the one at `position`, or -1.
    static int Partner(const QString& text, int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edited();
    void Take(const QString& name);
    void MarkBrackets();

    QLineEdit& FField;
    QCompleter* FCompleter;
    bool FMarking = false;
};
