// TTotalsMargin: the totals are worked out and formatted on a worker (RunningTotals), the window thread only reads
// the scope's lines and paints the visible ones.
#include "full/TotalsMargin.h"

#include <QPainter>
#include <QTextBlock>

#include <algorithm>

#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/RunningTotals.h"
#include "common/gui/BackgroundResult.h"
#include "common/gui/SettingsApply.h"
#include "engine/KelParser10.h"
#include "full/DocumentEdit.h"
#include "full/DocumentHighlighter.h"
#include "full/ShownBlocks.h"

namespace {

// Lines around the visible ones that are worked out as well, so that a short scroll finds them ready.
constexpr int kLinesAround = 200;
constexpr int kPadding = 6;

}  // namespace

QColor TTotalsMargin::TotalColour(const QPalette& palette) { return ToQColor(DocumentColoursOf(palette).Total); }

TTotalsMargin::TTotalsMargin(TDocumentEdit& editor, TDialogs& dialogs, TScopeReader scope)
    : QWidget(&editor),
      FEditor(editor),
      FScope(std::move(scope)),
      FResult(new TBackgroundResult(
          this, editor, dialogs, kDelayMs, [this] { Round(); }, [this](const QString& text) { Fail(text); })) {
    setObjectName(QStringLiteral("totalsMargin"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The editor scrolls by the keyboard with its scroll bar's signals blocked: only its update request tells.
    connect(&editor, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        update();
        if (dy != 0) ScrolledTo();
    });
    editor.installEventFilter(this);
    // The margin lies beside the viewport, so it follows the viewport's own geometry: the editor's resize event
    // comes before the editor has laid the viewport out for the new size, and a window manager's first placement
    // or a restored size changes that geometry with no edit to follow.
    editor.viewport()->installEventFilter(this);
    Place();
}

void TTotalsMargin::SetShown(bool shown) {
    FShown = shown;
    setVisible(shown);
    Place();
    if (shown) Schedule();
}

void TTotalsMargin::SetDecimals(const QString& decimals) {
    if (decimals == FDecimals) return;
    FDecimals = decimals;
    Schedule();
}

void TTotalsMargin::Schedule() {
    if (FShown) FResult->Schedule();
}

bool TTotalsMargin::Pending() const { return FResult->Pending(); }

std::pair<int, int> TTotalsMargin::VisibleBlocks() const {
    const auto [first, last] = ShownBlocks(FEditor);
    const int from = first.isValid() ? first.blockNumber() : 0;
    return {from, last.isValid() ? last.blockNumber() + 1 : from};
}

void TTotalsMargin::Update() {
    if (FShown) FResult->Update();
}

void TTotalsMargin::Round() {
    TTotalsScope scope = FScope();
    const auto [firstVisible, endVisible] = VisibleBlocks();
    const std::size_t firstWanted =
        static_cast<std::size_t>(std::max(0, firstVisible - scope.firstBlock - kLinesAround));
    const std::size_t endWanted = static_cast<std::size_t>(std::max(0, endVisible - scope.firstBlock + kLinesAround));
    FResult->Run<TTotals>(
        [scope = std::move(scope), firstWanted, endWanted,
         decimals = FDecimals.toStdString()](const TCancelFlag& cancel) {
            TKelParser parser;
            parser.SetCancel(&cancel);
            const std::vector<std::string> lines = scope.snapshot ? ScopeLinesOf(*scope.snapshot) : scope.lines;
            std::vector<TCalculationFault> faults;
            std::size_t limitLine = kNoLine;
            const auto totals = RunningTotals(lines, parser, firstWanted, endWanted, &cancel, &faults, &limitLine);
            TTotals result{scope.firstBlock, firstWanted, endWanted, {}, {}, {}};
            result.texts.reserve(static_cast<qsizetype>(totals.size()));
            for (std::size_t k = 0; k < totals.size(); ++k) {
                // A fault's 0 is no total: its short name stands there instead.
                QString text;
                if (k == limitLine)
                    text = QString::fromStdString(InvalidReasonText(TInvalidReason::TooManyTerms));
                else if (faults[k] != TCalculationFault::None)
                    text = QString::fromStdString(CalculationFaultText(faults[k]));
                else if (totals[k])
                    text = QString::fromStdString(FormatResult(*totals[k], decimals));
                if (k == limitLine || faults[k] != TCalculationFault::None) result.notes.insert(static_cast<int>(k));
                if (text.size() > result.widest.size()) result.widest = text;
                result.texts << std::move(text);
            }
            return result;
        },
        [this](TTotals totals) { Take(std::move(totals)); });
}

void TTotalsMargin::Take(TTotals totals) {
    FTotals = std::move(totals);
    FError.clear();
    Place();
    update();
}

void TTotalsMargin::Fail(const QString& text) {
    FTotals = {};
    FError = text;
    Place();
    update();
}

void TTotalsMargin::ScrolledTo() {
    // Lines beyond those worked out may need their own calculation.
    const auto [firstVisible, endVisible] = VisibleBlocks();
    const int first = firstVisible - FTotals.firstBlock, end = endVisible - FTotals.firstBlock;
    if (first < static_cast<int>(FTotals.firstWanted) || end > static_cast<int>(FTotals.endWanted)) Schedule();
}

QString TTotalsMargin::TotalAt(int block) const {
    const int line = block - FTotals.firstBlock;
    return line >= 0 && line < FTotals.texts.size() ? FTotals.texts[line] : QString();
}

void TTotalsMargin::Place() {
    const QString& widest = FError.isEmpty() ? FTotals.widest : FError;
    const int width = FShown && !widest.isEmpty() ? FEditor.fontMetrics().horizontalAdvance(widest) + 2 * kPadding : 0;
    FEditor.SetRightMargin(width);
    const QRect viewport = FEditor.viewport()->geometry();
    setGeometry(viewport.right() + 1, viewport.top(), width, viewport.height());
}

bool TTotalsMargin::eventFilter(QObject* watched, QEvent* event) {
    const bool viewportMoved =
        watched == FEditor.viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show);
    if (viewportMoved || (watched == &FEditor && event->type() == QEvent::FontChange)) {
        Place();
        // More lines may be in view than were worked out.
        ScrolledTo();
    }
    return QWidget::eventFilter(watched, event);
}

void TTotalsMargin::paintEvent(QPaintEvent*) {
    if (FTotals.texts.isEmpty() && FError.isEmpty()) return;
    QPainter painter(this);
    painter.fillRect(rect(), FEditor.palette().color(QPalette::Base));
    painter.setFont(FEditor.font());
    const QColor totalColour = TotalColour(FEditor.palette());
    const QColor noteColour = ToQColor(DocumentColoursOf(FEditor.palette()).Comment);
    painter.setPen(totalColour);
    if (!FError.isEmpty()) {
        const int lineHeight = FEditor.fontMetrics().height();
        painter.drawText(QRect(0, 0, width() - kPadding, lineHeight), Qt::AlignRight | Qt::AlignVCenter, FError);
        return;
    }
    // The blocks' places in the viewport, which lies level with this margin: the caret's box at each block's
    // start gives its line.
    const int viewportTop = FEditor.viewport()->geometry().top() - geometry().top();
    for (QTextBlock block = ShownBlocks(FEditor).first; block.isValid(); block = block.next()) {
        const QRect caret = FEditor.cursorRect(QTextCursor(block));
        if (caret.top() > height()) break;
        const QString text = TotalAt(block.blockNumber());
        if (text.isEmpty() || !block.isVisible()) continue;
        painter.setPen(FTotals.notes.contains(block.blockNumber() - FTotals.firstBlock) ? noteColour : totalColour);
        painter.drawText(QRect(0, viewportTop + caret.top(), width() - kPadding, caret.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
