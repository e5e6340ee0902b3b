// TFindReplaceHighlight: works out the occurrences through the window-free search and paints the visible ones
// under the document's text (before the editor paints, so the text and the selection stay on top).
#include "full/FindReplaceHighlight.h"

#include "common/gui/BackgroundResult.h"
#include "common/gui/QtText.h"
#include "common/gui/SettingsApply.h"
#include "full/DocumentHighlighter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// Below this many UTF-16 units the occurrences are worked out on the window's thread at once.
constexpr qsizetype kWorkerUnits = 256 * 1024;

using TMatches = std::vector<std::pair<int, int>>;

// Every occurrence as [start, end) in the document's positions (UTF-16 units, as the search counts them).
TMatches Occurrences(const QString& text, const QString& pattern, TSearchOptions options, const TCancelFlag& cancel) {
    const std::vector<TTextMatch> found = FindAll(Utf16View(text), Utf16View(pattern), options, cancel);
    TMatches matches;
    matches.reserve(found.size());
    for (const TTextMatch& match : found)
        matches.emplace_back(static_cast<int>(match.Start), static_cast<int>(match.End()));
    return matches;
}

}  // namespace

TFindReplaceHighlight::TFindReplaceHighlight(QPlainTextEdit& document, QWidget& window, TDialogs& dialogs)
    : QObject(&document), FDocument(document) {
    // The next idle moment: a round waits for no more than the events already queued.
    FResult = new TBackgroundResult(
        this, window, dialogs, 0, [this] { Compute(); }, [this](const QString& text) { emit failed(text); });
    connect(FDocument.document(), &QTextDocument::contentsChanged, this, [this] {
        if (FActive) Schedule();
    });
    FDocument.viewport()->installEventFilter(this);
}

void TFindReplaceHighlight::Show(const QString& text, TSearchOptions options) {
    FText = text;
    FOptions = options;
    FActive = true;
    Schedule();
}

void TFindReplaceHighlight::Hide() {
    FActive = false;
    FResult->Stop();
    FMatches.clear();
    FDocument.viewport()->update();
}

void TFindReplaceHighlight::Schedule() { FResult->Schedule(); }

bool TFindReplaceHighlight::Pending() const { return FResult->Pending(); }

QColor TFindReplaceHighlight::MatchColor(const QPalette& palette) {
    return ToQColor(DocumentColoursOf(palette).MatchBackground);
}

void TFindReplaceHighlight::Compute() {
    if (!FActive) return;
    const QString text = FDocument.toPlainText();
    const QString pattern = FText;
    const TSearchOptions options = FOptions;
    auto work = [text, pattern, options](const TCancelFlag& cancel) {
        return Occurrences(text, pattern, options, cancel);
    };
    auto done = [this](TMatches matches) { Take(std::move(matches)); };
    if (text.size() < kWorkerUnits) return FResult->RunHere<TMatches>(work, done);
    FResult->Run<TMatches>(work, done);
}

void TFindReplaceHighlight::Take(std::vector<std::pair<int, int>> matches) {
    FMatches = std::move(matches);
    FDocument.viewport()->update();
    emit counted(static_cast<int>(FMatches.size()));
}

bool TFindReplaceHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && FActive && !FMatches.empty()) Paint(static_cast<QPaintEvent*>(event)->rect());
    return QObject::eventFilter(watched, event);
}

// Line by line through the area, only the occurrences between its left and right edges.
void TFindReplaceHighlight::Paint(const QRect& area) {
    QPainter painter(FDocument.viewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(MatchColor(FDocument.palette()));
    QTextCursor at(FDocument.document());
    const auto rectAt = [&](int position) {
        at.setPosition(position);
        return FDocument.cursorRect(at);
    };
    int y = area.top();
    int previousBlock = -1;
    while (y <= area.bottom()) {
        const QTextBlock block = FDocument.cursorForPosition(QPoint(area.left(), y)).block();
        if (block.blockNumber() == previousBlock) break;  // below the last line
        previousBlock = block.blockNumber();
        // The edges are looked up halfway down the line: above it (the document's margin over the first line)
        // both would be the line's start.
        const QRect line = rectAt(block.position());
        const int middle = line.center().y();
        const int from = FDocument.cursorForPosition(QPoint(area.left(), middle)).position();
        const int to = FDocument.cursorForPosition(QPoint(area.right(), middle)).position();
        auto match = std::lower_bound(FMatches.begin(), FMatches.end(), from,
                                      [](const std::pair<int, int>& m, int position) { return m.second <= position; });
        for (; match != FMatches.end() && match->first <= to; ++match) {
            const QRect start = rectAt(match->first);
            const QRect end = rectAt(std::min(match->second, block.position() + block.length() - 1));
            painter.drawRect(QRect(QPoint(start.left(), start.top()),
                                   QPoint(std::max(end.left(), start.left() + 1), start.bottom())));
        }
        y = std::max(y + 1, line.bottom() + 1);
    }
}
