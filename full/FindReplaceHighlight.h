// TFindReplaceHighlight: while a find or replace dialog is open, every occurrence of its search in the document
// gets a light background, and the number of occurrences is known. The occurrences are worked out on the next
// idle moment after a change, a long document's on a worker thread (so typing in the find field never waits
// for it), and only those in view are painted.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

#include "full/core/TextSearch.h"

#include <utility>
#include <vector>

class QPlainTextEdit;
class QWidget;
class TBackgroundResult;
class TDialogs;

class TFindReplaceHighlight : public QObject {
    Q_OBJECT
public:
    TFindReplaceHighlight(QPlainTextEdit& document, QWidget& window, TDialogs& dialogs);

    // Highlight the occurrences of this search, worked out on the next idle moment.
    void Show(const QString& text, TSearchOptions options);
    // No highlighting, no count.
    void Hide();
    // The search is worked out again on the next idle moment (the document changed).
    void Schedule();
    // Occurrences being worked out.
    bool Pending() const;
    // The runner of the working-out, for a caller that waits for it.
    TBackgroundResult& Result() const { return *FResult; }

    bool Active() const { return FActive; }
    // The occurrences as [start, end) in the document's positions (UTF-16 units), ascending.
    const std::vector<std::pair<int, int>>& Matches() const { return FMatches; }

    // The background under an occurrence: the palette's selection colour blended into its base, so that the
    // document's colours keep their contrast on it (TDocumentColours).
    static QColor MatchColor(const QPalette& palette);

signals:
    // The number of occurrences, after each working-out.
    void counted(int count);
    // What stopped the working-out (running out of memory, say), in words.
    void failed(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Compute();
    void Take(std::vector<std::pair<int, int>> matches);
    void Paint(const QRect& area);

    QPlainTextEdit& FDocument;
    TBackgroundResult* FResult;
    QString FText;
    TSearchOptions FOptions;
    bool FActive = false;
    std::vector<std::pair<int, int>> FMatches;
};
