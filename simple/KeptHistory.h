// The history kept across runs in NumletS.history.txt: its lines, and what a run writes back when another
// run may have written the same file meanwhile.
#pragma once

#include <QString>
#include <QStringList>

// The lines of a kept history's text: each ends with CR LF, or with a bare LF as other programs write; a lone
// CR is part of its line. A final line without an end still counts.
QStringList KeptHistoryLines(const QString& text);

// What one run did to the history it shows.
struct TKeptHistoryRun {
    QStringList restored;  // the lines read from the file at the start (none when it was not read)
    bool cleared = false;  // the user emptied the history during the run
    QStringList added;     // the lines calculated since the start, or since the last clearing
};

// The lines to write at closing, given what the file holds now: another run's lines stay, and this run's are
// appended. After a clearing this run's restored lines go, but not those that another run appended since.
QStringList MergeKeptHistory(const QStringList& onDisk, const TKeptHistoryRun& run);

// A history line as the one-line-per-entry list shows it: line and paragraph breaks inside it are drawn as
// their control pictures, so that the entry stays one line on the screen.
QString ShownHistoryLine(QString line);
