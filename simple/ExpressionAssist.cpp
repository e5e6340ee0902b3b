// TExpressionAssist: a completer fed with the engine's names, and the bracket pair shown as an input-method
// format, the way a one-line edit can colour part of its text.
#include "simple/ExpressionAssist.h"

#include "common/gui/DarkPalette.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTextCharFormat>

#include <optional>
#include <string_view>

#include "common/BracketMatch.h"
#include "common/ExpressionTokens.h"
#include "common/gui/ExpressionNames.h"

namespace {

// The engine's names and the document's constants.
QStringList OfferedNames() {
    QStringList names = ExpressionNames();
    names << QStringLiteral("LE") << QStringLiteral("PI");
    names.sort();
    return names;
}

std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

TExpressionAssist::TExpressionAssist(QLineEdit& field)
    : QObject(&field), FField(field), FCompleter(new QCompleter(OfferedNames(), this)) {
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    FCompleter->setCompletionMode(QCompleter::PopupCompletion);
    FCompleter->setWidget(&field);
    FCompleter->popup()->installEventFilter(this);
    connect(FCompleter, qOverload<const QString&>(&QCompleter::activated), this, &TExpressionAssist::Take);
    connect(&field, &QLineEdit::textEdited, this, &TExpressionAssist::Edited);
    connect(&field, &QLineEdit::cursorPositionChanged, this, &TExpressionAssist::MarkBrackets);
    connect(&field, &QLineEdit::textChanged, this, &TExpressionAssist::MarkBrackets);
}

bool TExpressionAssist::Completing() const { return FCompleter->popup()->isVisible(); }

QString TExpressionAssist::WordBefore(const QString& text, int caret) {
    if (caret < 0 || caret > text.size()) return {};
    const auto start = static_cast<int>(NameStartBefore(Units(text), static_cast<std::size_t>(caret)));
    return text.mid(start, caret - start);
}

int TExpressionAssist::Partner(const QString& text, int position) {
    if (position < 0) return -1;
    const std::optional<std::size_t> partner = BracketPartner(Units(text), static_cast<std::size_t>(position));
    return partner ? static_cast<int>(*partner) : -1;
}

void TExpressionAssist::Edited() {
    const QString word = WordBefore(FField.text(), FField.cursorPosition());
    // Two letters narrow the list to a few names; one would open it at every letter typed.
    if (word.size() < 2) {
        FCompleter->popup()->hide();
        return;
    }
    FCompleter->setCompletionPrefix(word);
    if (FCompleter->completionCount() == 0) {
        FCompleter->popup()->hide();
        return;
    }
    FCompleter->complete();
}

void TExpressionAssist::Take(const QString& name) {
    const int caret = FField.cursorPosition();
    const QString word = WordBefore(FField.text(), caret);
    QString text = FField.text();
    text.replace(caret - word.size(), word.size(), name);
    FField.setText(text);
    FField.setCursorPosition(caret - static_cast<int>(word.size()) + static_cast<int>(name.size()));
    FCompleter->popup()->hide();
}

bool TExpressionAssist::eventFilter(QObject* watched, QEvent* event) {
    // Tab takes the chosen name, as Enter does, instead of leaving the box.
    if (watched == FCompleter->popup() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        const QModelIndex current = FCompleter->popup()->currentIndex();
        Take(current.isValid() ? current.data().toString() : FCompleter->currentCompletion());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TExpressionAssist::MarkBrackets() {
    // The marks are sent as an input-method event, which may report the caret again.
    if (FMarking) return;
    FMarking = true;
    const QString text = FField.text();
    const int caret = FField.cursorPosition();
    // The bracket just before the caret, else the one just after it.
    int bracket = caret - 1, partner = Partner(text, bracket);
    if (partner < 0) partner = Partner(text, bracket = caret);
    QList<QInputMethodEvent::Attribute> marks;
    if (partner >= 0) {
        QTextCharFormat format;
        const QColor shade = FField.palette().color(QPalette::Highlight).lighter(170);
        format.setBackground(shade);
        format.setForeground(ReadableText(FField.palette().color(QPalette::Text), shade));
        for (int at : {bracket, partner})
            marks << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, at - caret, 1, format);
    }
    QInputMethodEvent event(QString(), marks);
    QCoreApplication::sendEvent(&FField, &event);
    FMarking = false;
}
