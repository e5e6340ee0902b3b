// TTotalsMargin: the running totals beside the document's lines, at the right of the editor. Each line that ends
// a term shows what Calculate would give for the scope's lines from its first through that line, formatted as
// the result box formats it; the margin scrolls with the text, narrows the text area instead of covering it, and
// is as wide as the widest total.
#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include "full/DocumentScope.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TDocumentEdit;
class TBackgroundResult;
class TDialogs;

// The lines the totals run over and the block of the first of them: the whole document, or the selection. A
// window hands over the snapshot of its text, split into lines on the worker: splitting a long document on the
// window's thread at every key would cost more than the totals save.
struct TTotalsScope {
    int firstBlock = 0;
    std::vector<std::string> lines;
    std::optional<TScopeSnapshot> snapshot;  // when set, the lines are those of the snapshot
};

class TTotalsMargin : public QWidget {
    Q_OBJECT
public:
    using TScopeReader = std::function<TTotalsScope()>;

    TTotalsMargin(TDocumentEdit& editor, TDialogs& dialogs, TScopeReader scope);

    // After the last change: short, so that the totals of a long document are in soon after typing stops; a
    // calculation started for an older text is dropped.
    static constexpr int kDelayMs = 40;

    // Shown or not; hidden, the text area takes the whole width again.
    void SetShown(bool shown);
    bool Shown() const { return FShown; }
    // The decimals of the result box ("3").
    void SetDecimals(const QString& decimals);
    // Restarts the short wait after which the totals follow the latest change.
    void Schedule();
    // Works the totals out now (on a worker; Pending until they are in).
    void Update();
    bool Pending() const;

    // What the margin shows beside a block ("" for nothing).
    QString TotalAt(int block) const;
    // What stopped the last working-out (running out of memory, say), shown at the top of the margin in place
    // of the totals; "" when they are in.
    const QString& Error() const { return FError; }

    // The totals' colour on the editor's palette: a hue of their own, readable on the background.
    static QColor TotalColour(const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TTotals {
        int firstBlock = 0;
        std::size_t firstWanted = 0, endWanted = 0;
        QStringList texts;  // one per line of the scope
        QString widest;
        // Lines whose text says why there is no total (a fault, the term limit): drawn muted, not as a number.
        QSet<int> notes;
    };

    void Round();
    void Place();
    void Take(TTotals totals);
    void Fail(const QString& text);
    void ScrolledTo();
    std::pair<int, int> VisibleBlocks() const;

    TDocumentEdit& FEditor;
    TScopeReader FScope;
    TBackgroundResult* FResult;
    TTotals FTotals;
    QString FError;
    QString FDecimals = QStringLiteral("3");
    bool FShown = true;
};
