// The history kept across runs in NumletS.history.txt: its lines, how many of them the list shows, and what a run
// did to them.
#pragma once

#include <QString>
#include <QStringList>

// The lines of a kept history's text: each ends with CR LF, or with a bare LF as other programs write; a lone
// CR is part of its line. A final line without an end still counts.
QStringList KeptHistoryLines(const QString& text);

// The list shows at most this many of the newest lines; older ones stay in the file, untouched.
inline constexpr int kShownHistoryLines = 10000;

// What one run did to the history it shows. Closing appends the added lines to the file (after what other runs
// appended meanwhile); after a clearing the lines the run had read go from the file.
struct TKeptHistoryRun {
    bool cleared = false;  // the user emptied the history during the run
    QStringList added;     // the lines calculated since the start, or since the last clearing
};

// A history line as the one-line-per-entry list shows it: line and paragraph breaks inside it are drawn as
// their control pictures, so that the entry stays one line on the screen.
QString ShownHistoryLine(QString line);
