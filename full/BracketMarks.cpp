// TBracketMarks: the common bracket walk carried over the document's lines, comments left out.
#include "full/BracketMarks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>

#include "common/BracketMatch.h"
#include "common/ExpressionTokens.h"
#include "common/gui/SettingsApply.h"
#include "full/DocumentHighlighter.h"

namespace {

std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

TBracketMarks::TBracketMarks(QPlainTextEdit& editor, std::function<void()> changed)
    : QObject(&editor), FEditor(editor), FChanged(std::move(changed)) {
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &TBracketMarks::Update);
}

void TBracketMarks::SetOn(bool on) {
    FOn = on;
    Update();
}

int TBracketMarks::Partner(const QTextDocument& document, int position) {
    // Most carets stand by no bracket: one character tells, without copying a line that may be long.
    std::optional<TBracketWalk> walk = TBracketWalk::From(document.characterAt(position).unicode());
    if (!walk) return -1;
    QTextBlock block = document.findBlock(position);
    if (!block.isValid()) return -1;
    QString text = block.text();
    int at = position - block.position();
    if (at < 0 || at >= static_cast<int>(CodeEnd(Units(text)))) return -1;
    const int step = walk->Forward() ? 1 : -1;
    int reach = 0;
    while (block.isValid()) {
        const int code = static_cast<int>(CodeEnd(Units(text)));
        for (; at >= 0 && at < text.size(); at += step) {
            if (++reach > kReach) return -1;
            if (at < code && walk->Step(text[at].unicode())) return block.position() + at;
        }
        block = step > 0 ? block.next() : block.previous();
        if (!block.isValid()) break;
        text = block.text();
        at = step > 0 ? 0 : static_cast<int>(text.size()) - 1;
    }
    return -1;
}

void TBracketMarks::Update() {
    FMarks.clear();
    const QTextCursor caret = FEditor.textCursor();
    if (FOn && !caret.hasSelection()) {
        const QTextDocument& document = *FEditor.document();
        // The bracket just before the caret, else the one just after it.
        int bracket = caret.position() - 1, partner = bracket >= 0 ? Partner(document, bracket) : -1;
        if (partner < 0) partner = Partner(document, bracket = caret.position());
        if (partner >= 0) {
            // The found-text highlight's colour, on which every colour of the document keeps its contrast.
            const QColor shade = ToQColor(DocumentColoursOf(FEditor.palette()).MatchBackground);
            for (int at : {bracket, partner}) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(FEditor.document());
                mark.cursor.setPosition(at);
                mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                mark.format.setBackground(shade);
                FMarks << mark;
            }
        }
    }
    FChanged();
}
