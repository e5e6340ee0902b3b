// Painting a long line by the part in view. Qt draws a block by walking every glyph of its lines, and in a
// line of a megabyte that takes longer than a keystroke may; the part in view is a few hundred characters.
#include "full/LongLinePaint.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Characters laid out beyond each edge of the view, for glyphs that reach past their own cell.
constexpr int kMargin = 16;
// How far a cut may move to land between two characters that are drawn apart.
constexpr int kCutReach = 32;

bool ReadsRightToLeft(QChar c) {
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: return false;
    }
}

bool HasRightToLeft(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x0590) continue;  // nothing below Hebrew reads from right to left
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            const QChar::Direction direction = QChar::direction(code);
            if (direction == QChar::DirR || direction == QChar::DirAL) return true;
            ++i;
            continue;
        }
        if (ReadsRightToLeft(c)) return true;
    }
    return false;
}

// A cut before text[at] leaves every character drawn as in the whole line: it does not split a surrogate pair
// and does not part a mark or a joiner from the character it belongs to.
bool IsCleanCut(const QString& text, int at) {
    if (at <= 0 || at >= text.size()) return true;
    const QChar next = text[at], previous = text[at - 1];
    if (next.isLowSurrogate() || next.isMark() || previous.unicode() == 0x200D || next.unicode() == 0x200D)
        return false;
    return !(next.unicode() >= 0xFE00 && next.unicode() <= 0xFE0F);
}

// The cut nearest `at` in direction step within [low, high], or the bound when none is near.
int CleanCut(const QString& text, int at, int step, int low, int high) {
    for (int i = 0; i < kCutReach; ++i, at += step) {
        if (at <= low) return low;
        if (at >= high) return high;
        if (IsCleanCut(text, at)) return at;
    }
    return step < 0 ? low : high;
}

// The ranges that fall in [from, to) of the block, moved to the part's start. A range that runs on past the
// block's last character (a selection going on to the next line) keeps doing so when the part ends there.
QList<QTextLayout::FormatRange> RangesWithin(const QList<QTextLayout::FormatRange>& ranges, int from, int to,
                                             int textLength) {
    QList<QTextLayout::FormatRange> within;
    for (const QTextLayout::FormatRange& range : ranges) {
        const int start = std::max(range.start, from);
        const int end = to == textLength ? range.start + range.length : std::min(range.start + range.length, to);
        if (end <= start) continue;
        within.append({start - from, end - start, range.format});
    }
    return within;
}

// The selections of the paint context that touch the block, in the block's own positions.
QList<QTextLayout::FormatRange> SelectionsIn(const QTextBlock& block,
                                             const QAbstractTextDocumentLayout::PaintContext& context) {
    QList<QTextLayout::FormatRange> ranges;
    const int blockStart = block.position(), blockLength = block.length();
    for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
        const int start = selection.cursor.selectionStart() - blockStart;
        const int end = selection.cursor.selectionEnd() - blockStart;
        if (start < blockLength && end > 0 && end > start) ranges.append({start, end - start, selection.format});
    }
    return ranges;
}

// The font of the block's text, when all of it has one character format.
std::optional<QFont> SingleFont(const QTextBlock& block) {
    std::optional<QTextCharFormat> format;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat fragment = it.fragment().charFormat();
        if (format && fragment != *format) return std::nullopt;
        format = fragment;
    }
    const QFont documentFont = block.document()->defaultFont();
    return format ? format->font().resolve(documentFont) : documentFont;
}

}  // namespace

std::optional<TLongLine> LongLineToPaint(const QTextBlock& block, int longLine) {
    if (block.length() <= longLine || !block.layout() || !block.layout()->preeditAreaText().isEmpty())
        return std::nullopt;
    const std::optional<QFont> font = SingleFont(block);
    if (!font) return std::nullopt;
    QString text = block.text();
    if (HasRightToLeft(text)) return std::nullopt;
    return TLongLine{block, std::move(text), *font};
}

void PaintShownPart(QPainter& painter, const TLongLine& longLine, const QPointF& offset, const QRectF& clip,
                    const QAbstractTextDocumentLayout::PaintContext& context, int cursorWidth) {
    const QTextBlock& block = longLine.block;
    const QString& text = longLine.text;
    QTextLayout& layout = *block.layout();
    const int textLength = static_cast<int>(text.size());
    const QList<QTextLayout::FormatRange> selections = SelectionsIn(block, context);
    const QList<QTextLayout::FormatRange> formats = layout.formats();
    QTextOption option = layout.textOption();
    option.setWrapMode(QTextOption::NoWrap);

    const int caret = context.cursorPosition - block.position();

    // One line of the layout by its part in view; false when that part must be drawn with the whole line.
    const auto paintPart = [&](const QTextLine& line) {
        const int lineStart = line.textStart();
        int lineEnd = lineStart + line.textLength();
        if (lineEnd > lineStart && lineEnd <= textLength && text[lineEnd - 1] == QChar::LineSeparator) --lineEnd;
        int from = line.xToCursor(clip.left() - offset.x()) - kMargin;
        from = CleanCut(text, std::clamp(from, lineStart, lineEnd), -1, lineStart, lineEnd);
        const qreal fromX = offset.x() + line.cursorToX(from);
        // Where Qt's hit test and its own caret places disagree (it happens in lines of many marks).
        if (from != lineStart && fromX > clip.left() + 1) return false;
        // As many characters as cover the area at two pixels each, more while they fall short.
        for (int length = std::max(0, static_cast<int>(clip.right() - fromX) / 2) + 2 * kMargin;; length *= 2) {
            const int to = CleanCut(text, std::clamp(from + length, from, lineEnd), 1, from, lineEnd);
            const QString part = text.mid(from, to - from);
            if (part.contains(QLatin1Char('\t'))) return false;  // tab stops count from the start of the line
            QTextLayout partLayout(part, longLine.font);
            partLayout.setTextOption(option);
            partLayout.setFormats(RangesWithin(formats, from, to, textLength));
            partLayout.beginLayout();
            QTextLine partLine = partLayout.createLine();
            // The part's line ends where the whole line does: a selection running on past the last character
            // is drawn up to there.
            partLine.setLineWidth(std::max<qreal>(1, line.x() + line.width() - (fromX - offset.x())));
            partLayout.endLayout();
            if (to < lineEnd && fromX + partLine.naturalTextWidth() < clip.right() + kMargin) continue;
            const QPointF at(fromX, offset.y() + line.y() + line.ascent() - partLine.ascent());
            partLayout.draw(&painter, at, RangesWithin(selections, from, to, textLength), clip);
            if (caret >= from && caret <= to && caret < block.length())
                partLayout.drawCursor(&painter, at, caret - from, cursorWidth);
            return true;
        }
    };

    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setPen(context.palette.text().color());
    bool inPart = true;
    for (int i = 0; inPart && i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF shown = line.rect().translated(offset);
        if (shown.bottom() >= clip.top() && shown.top() <= clip.bottom()) inPart = paintPart(line);
    }
    if (!inPart) {
        layout.draw(&painter, offset, selections, clip);
        if (caret >= 0 && caret < block.length()) layout.drawCursor(&painter, offset, caret, cursorWidth);
    }
    painter.restore();
}
