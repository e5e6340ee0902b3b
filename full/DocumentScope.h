// The text Calculate reads (the whole document, or the selection) taken on the window's thread as a cheap
// snapshot, and its lines, which may be worked out on any thread.
#pragma once

#include <QString>

#include <string>
#include <vector>

class TDocumentEdit;

struct TScopeSnapshot {
    QString text;  // the whole document, blocks joined by "\n" (shared with the editor's copy, not copied)
    bool selection = false;
    int start = 0;  // the selection [start, end) in document positions, which index text
    int end = 0;
};

// The editor's text and, for a selection scope, its selection.
TScopeSnapshot ScopeSnapshotOf(const TDocumentEdit& editor, bool selection);

// The length of the scope's text in characters.
qsizetype ScopeLength(const TScopeSnapshot& scope);

// The scope's lines as the core reads them: the editor's blocks (an empty document has no lines), each with its
// characters as they stand, U+2028 and U+00A0 included; for a selection, the selected parts of them.
std::vector<std::string> ScopeLinesOf(const TScopeSnapshot& scope);
