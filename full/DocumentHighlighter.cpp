// TDocumentHighlighter: the common tokens of each line, set as its layout's formats.
#include "full/DocumentHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <string_view>

#include "common/ExpressionTokens.h"
#include "common/gui/SettingsApply.h"
#include "full/LongLine.h"
#include "full/ShownBlocks.h"
#include "full/core/DocumentColours.h"

namespace {

TSyntaxKind KindOf(TTokenKind kind) {
    switch (kind) {
        case TTokenKind::Number: return TSyntaxKind::Number;
        case TTokenKind::Name: return TSyntaxKind::Name;
        case TTokenKind::Constant: return TSyntaxKind::Constant;
        case TTokenKind::UnknownName: return TSyntaxKind::UnknownName;
        case TTokenKind::Percent: return TSyntaxKind::Percent;
        case TTokenKind::Bracket: return TSyntaxKind::Bracket;
        case TTokenKind::Comment: return TSyntaxKind::Comment;
        case TTokenKind::WordOperator:
        case TTokenKind::Operator: break;
    }
    return TSyntaxKind::Operator;
}

std::vector<TToken> Tokens(const QString& line) {
    return ExpressionTokens(
        std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<std::size_t>(line.size())));
}

// What a block's user state says of its colours.
constexpr int kColoured = 1;
constexpr int kDeferred = 2;  // to be coloured when it is shown
constexpr int kPlain = 3;     // none wanted: colours off, or a line too long

// Blocks around those shown that are coloured with them, so that a short scroll finds them ready.
constexpr int kBlocksAround = 100;

}  // namespace

TSyntaxColours TSyntaxColours::For(const QColor& text, const QColor& background, const QColor& selection) {
    const TDocumentColours d = TDocumentColours::For(ToRgb(text), ToRgb(background), ToRgb(selection));
    TSyntaxColours c;
    c.Number = ToQColor(d.Text);
    c.Operator = ToQColor(d.Operator);
    c.Name = ToQColor(d.Name);
    c.Constant = ToQColor(d.Constant);
    c.Comment = ToQColor(d.Comment);
    c.Underline = QColor(220, 30, 30);
    return c;
}

TDocumentColours DocumentColoursOf(const QPalette& palette) {
    return TDocumentColours::For(ToRgb(palette.color(QPalette::Text)), ToRgb(palette.color(QPalette::Base)),
                                 ToRgb(palette.color(QPalette::Highlight)));
}

TSyntaxColours TSyntaxColours::For(const QPalette& palette) {
    return For(palette.color(QPalette::Text), palette.color(QPalette::Base), palette.color(QPalette::Highlight));
}

TDocumentHighlighter::TDocumentHighlighter(QPlainTextEdit& editor)
    : QObject(&editor), FEditor(editor), FDocument(editor.document()) {
    connect(FDocument, &QTextDocument::contentsChange, this, &TDocumentHighlighter::FollowChange);
    UpdateColours();
    Recolour();
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
}

void TDocumentHighlighter::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Recolour();
}

void TDocumentHighlighter::Recolour() {
    for (QTextBlock block = FDocument->firstBlock(); block.isValid(); block = block.next()) Colour(block);
}

void TDocumentHighlighter::UpdateColours() {
    const TSyntaxColours colours = TSyntaxColours::For(FEditor.palette());
    if (colours.Number == FColours.Number && colours.Comment == FColours.Comment && colours.Name == FColours.Name &&
        colours.Operator == FColours.Operator && colours.Constant == FColours.Constant)
        return;
    FColours = colours;
    if (FEnabled) Recolour();
}

bool TDocumentHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FEditor && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        UpdateColours();
    if (watched == FEditor.viewport() && event->type() == QEvent::Paint) ColourShownBlocks();
    return QObject::eventFilter(watched, event);
}

// The blocks the change touched; a removal may have joined the next line to the changed one.
void TDocumentHighlighter::FollowChange(int position, int removed, int added) {
    const QTextBlock last = FDocument->findBlock(position + added + (removed > 0 ? 1 : 0));
    const int end = last.isValid() ? last.blockNumber() : FDocument->blockCount() - 1;
    for (QTextBlock block = FDocument->findBlock(position); block.isValid() && block.blockNumber() <= end;
         block = block.next())
        Colour(block);
}

// The block's formats as its kind of line wants them. Setting them changes only how the block is laid out: the
// document hears of it as a change of layout, without a signal of changed contents and without an undo step.
void TDocumentHighlighter::Colour(const QTextBlock& block) {
    const int was = block.userState();
    QTextBlock target = block;
    QList<QTextLayout::FormatRange> ranges;
    if (!FEnabled || block.length() - 1 > kLongLine) {
        target.setUserState(kPlain);
    } else if (!NearShown(block.blockNumber())) {
        target.setUserState(kDeferred);
    } else {
        target.setUserState(kColoured);
        for (const TToken& token : Tokens(block.text()))
            ranges.append({static_cast<int>(token.start), static_cast<int>(token.length), Format(KindOf(token.kind))});
    }
    // Only a coloured block has formats to take away; a long line that stays plain costs nothing here.
    if (ranges.isEmpty() && was != kColoured) return;
    QTextLayout* layout = block.layout();
    if (layout->formats() == ranges) return;
    layout->setFormats(ranges);
    FDocument->markContentsDirty(block.position(), block.length());
}

bool TDocumentHighlighter::NearShown(int block) const {
    return FDocument->blockCount() <= kEagerBlocks || (block >= FNearFirst && block < FNearEnd);
}

// Before the editor paints: the blocks it shows that were left uncoloured get their colours now.
void TDocumentHighlighter::ColourShownBlocks() {
    const auto [first, last] = ShownBlocks(FEditor);
    if (!first.isValid() || !last.isValid()) return;
    FNearFirst = first.blockNumber() - kBlocksAround;
    FNearEnd = last.blockNumber() + kBlocksAround + 1;
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next())
        if (block.userState() == kDeferred) Colour(block);
}

QTextCharFormat TDocumentHighlighter::Format(TSyntaxKind kind) const {
    QTextCharFormat format;
    switch (kind) {
        case TSyntaxKind::Number: format.setForeground(FColours.Number); break;
        case TSyntaxKind::Operator:
        case TSyntaxKind::Percent:
        case TSyntaxKind::Bracket: format.setForeground(FColours.Operator); break;
        case TSyntaxKind::Name: format.setForeground(FColours.Name); break;
        case TSyntaxKind::Constant: format.setForeground(FColours.Constant); break;
        case TSyntaxKind::Comment: format.setForeground(FColours.Comment); break;
        case TSyntaxKind::UnknownName:
            format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            format.setUnderlineColor(FColours.Underline);
            break;
    }
    return format;
}

std::optional<TSyntaxKind> TDocumentHighlighter::KindAt(const QString& line, int position) {
    for (const TToken& token : Tokens(line))
        if (position >= static_cast<int>(token.start) && position < static_cast<int>(token.start + token.length))
            return KindOf(token.kind);
    return std::nullopt;
}
