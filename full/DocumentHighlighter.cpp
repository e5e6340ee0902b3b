// TDocumentHighlighter: one pass over each line, names checked against the engine's own tables.
#include "full/DocumentHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include <optional>
#include <vector>

#include "common/gui/ExpressionNames.h"
#include "full/ShownBlocks.h"

namespace {

bool IsConstant(const QString& upper) { return upper == QLatin1String("PI") || upper == QLatin1String("LE"); }
bool IsWordOperator(const QString& upper) { return upper == QLatin1String("DIV") || upper == QLatin1String("MOD"); }

bool IsNameChar(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A colour of the given hue with the lightness of `like`: readable wherever `like` is.
QColor HueOf(const QColor& like, int hue) {
    const int lightness = like.lightness();
    // Very dark or very light font colours have little room for a hue: keep them near their lightness.
    const int saturation = lightness < 40 || lightness > 215 ? 140 : 170;
    return QColor::fromHsl(hue, saturation, std::clamp(lightness, 60, 200));
}

struct TRun {
    int start;
    int length;
    TSyntaxKind kind;
};

// The runs of a line: the comment from its apostrophe, and in the code before it every token.
std::vector<TRun> Runs(const QString& line) {
    std::vector<TRun> runs;
    const qsizetype apostrophe = line.indexOf(QLatin1Char('\''));
    const int code = static_cast<int>(apostrophe < 0 ? line.size() : apostrophe);
    int i = 0;
    while (i < code) {
        const QChar c = line[i];
        if (IsDigit(c) || (c == u'.' && i + 1 < code && IsDigit(line[i + 1]))) {
            int j = i + 1;
            while (j < code && (IsDigit(line[j]) || line[j] == u'.' || line[j] == u',')) ++j;
            // An exponent: "1.5E3", "2e-5".
            if (j < code && (line[j] == u'E' || line[j] == u'e')) {
                int k = j + 1;
                if (k < code && (line[k] == u'+' || line[k] == u'-')) ++k;
                if (k < code && IsDigit(line[k])) {
                    while (k < code && IsDigit(line[k])) ++k;
                    j = k;
                }
            }
            runs.push_back({i, j - i, TSyntaxKind::Number});
            i = j;
        } else if (IsNameChar(c)) {
            int j = i + 1;
            while (j < code && (IsNameChar(line[j]) || IsDigit(line[j]))) ++j;
            const QString upper = line.mid(i, j - i).toUpper();
            const TSyntaxKind kind = IsConstant(upper)         ? TSyntaxKind::Constant
                                     : IsWordOperator(upper)   ? TSyntaxKind::Operator
                                     : IsExpressionName(upper) ? TSyntaxKind::Name
                                                               : TSyntaxKind::UnknownName;
            runs.push_back({i, j - i, kind});
            i = j;
        } else if (QStringLiteral("+-*/^=、").contains(c)) {
            runs.push_back({i, 1, TSyntaxKind::Operator});
            ++i;
        } else if (c == u'%' || c == QChar(0xFF05)) {
            runs.push_back({i, 1, TSyntaxKind::Percent});
            ++i;
        } else if (QStringLiteral("()[]{}（）").contains(c)) {
            runs.push_back({i, 1, TSyntaxKind::Bracket});
            ++i;
        } else {
            ++i;
        }
    }
    if (apostrophe >= 0) runs.push_back({code, static_cast<int>(line.size()) - code, TSyntaxKind::Comment});
    return runs;
}

}  // namespace

TSyntaxColours TSyntaxColours::For(const QColor& text, const QColor& background) {
    TSyntaxColours c;
    c.Number = text;
    c.Operator = HueOf(text, 160);  // green-blue, apart from the amber of found text
    c.Name = HueOf(text, 210);      // blue
    c.Constant = HueOf(text, 280);  // violet
    c.Comment = BlendColours(text, background, 0.45);
    c.Underline = QColor(220, 30, 30);
    return c;
}

namespace {

// What a block's state says of its colours.
constexpr int kColoured = 1;
constexpr int kDeferred = 2;  // to be coloured when it is shown
constexpr int kPlain = 3;     // none wanted: colours off, or a line too long

// Blocks around those shown that are coloured with them, so that a short scroll finds them ready.
constexpr int kBlocksAround = 100;

}  // namespace

TDocumentHighlighter::TDocumentHighlighter(QPlainTextEdit& editor)
    : QSyntaxHighlighter(editor.document()), FEditor(editor) {
    // Qt reformats each changed block, comparing a format per character: in a line of a megabyte that is a
    // tenth of a keystroke for a line that stays plain. Changes come here first, and only those go past.
    if (disconnect(document(), SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int))))
        connect(document(), &QTextDocument::contentsChange, this, &TDocumentHighlighter::FollowChange);
    UpdateColours();
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
}

void TDocumentHighlighter::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Recolour();
}

// Colouring again reports itself as a change of the document's contents; the text is the same, and the window
// must not take it for an edit (which resets the result box and drops a calculation under way).
void TDocumentHighlighter::Recolour() {
    const QSignalBlocker quiet(document());
    rehighlight();
}

void TDocumentHighlighter::UpdateColours() {
    const QPalette palette = FEditor.palette();
    const TSyntaxColours colours = TSyntaxColours::For(palette.color(QPalette::Text), palette.color(QPalette::Base));
    if (colours.Number == FColours.Number && colours.Comment == FColours.Comment && colours.Name == FColours.Name)
        return;
    FColours = colours;
    if (FEnabled) Recolour();
}

bool TDocumentHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FEditor && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        UpdateColours();
    if (watched == FEditor.viewport() && event->type() == QEvent::Paint) ColourShownBlocks();
    return QSyntaxHighlighter::eventFilter(watched, event);
}

// Qt clears the colours as it lets go of the document, which changes it once more: by then this part of the
// highlighter is gone.
TDocumentHighlighter::~TDocumentHighlighter() {
    if (document()) disconnect(document(), &QTextDocument::contentsChange, this, &TDocumentHighlighter::FollowChange);
}

void TDocumentHighlighter::FollowChange(int position, int removed, int added) {
    const QTextBlock block = document()->findBlock(position);
    const bool staysPlain = block.length() > kColourReach + 1 && block.userState() == kPlain &&
                            block.contains(position + added) && block.layout()->formats().isEmpty();
    if (staysPlain) {
        // As Qt would, a removal also looks at the line after.
        if (removed > 0 && block.next().isValid()) rehighlightBlock(block.next());
        return;
    }
    QMetaObject::invokeMethod(this, "_q_reformatBlocks", Qt::DirectConnection, Q_ARG(int, position),
                              Q_ARG(int, removed), Q_ARG(int, added));
}

bool TDocumentHighlighter::NearShown(int block) const {
    return document()->blockCount() <= kEagerBlocks || (block >= FNearFirst && block < FNearEnd);
}

// Before the editor paints: the blocks it shows that were left uncoloured get their colours now (with the
// document's signals held, as the text stays the same).
void TDocumentHighlighter::ColourShownBlocks() {
    const auto [first, last] = ShownBlocks(FEditor);
    if (!first.isValid() || !last.isValid()) return;
    FNearFirst = first.blockNumber() - kBlocksAround;
    FNearEnd = last.blockNumber() + kBlocksAround + 1;
    const QSignalBlocker quiet(document());
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next())
        if (block.userState() == kDeferred) rehighlightBlock(block);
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

void TDocumentHighlighter::highlightBlock(const QString& text) {
    if (!FEnabled || text.size() > kColourReach) return setCurrentBlockState(kPlain);
    if (!NearShown(currentBlock().blockNumber())) return setCurrentBlockState(kDeferred);
    setCurrentBlockState(kColoured);
    for (const TRun& run : Runs(text)) setFormat(run.start, run.length, Format(run.kind));
}

std::optional<TSyntaxKind> TDocumentHighlighter::KindAt(const QString& line, int position) {
    for (const TRun& run : Runs(line))
        if (position >= run.start && position < run.start + run.length) return run.kind;
    return std::nullopt;
}

QColor BlendColours(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(static_cast<float>(from.redF() * (1 - share) + to.redF() * share),
                            static_cast<float>(from.greenF() * (1 - share) + to.greenF() * share),
                            static_cast<float>(from.blueF() * (1 - share) + to.blueF() * share));
}
