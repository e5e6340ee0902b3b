// The editor's blocks that continue a line of the document's file. A file line holding a character the editor
// makes a block break of (U+2029, EditorLinesOf) is loaded as two blocks; the second keeps that character in a
// note, so a document saved without an edit gets its file's lines back, byte for byte.
#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

// The file's lines into the editor, each break inside a line noted on the block after it.
void LoadFileLines(QPlainTextEdit& editor, const std::vector<std::string>& fileLines);

// The lines to write to the file: the blocks, each noted one joined to the block before it by its character. An
// empty document has no line.
//
// A note stays with the start of its block: a line break typed inside the block leaves it on the first part, and
// joining the block to the one before it (the noted break deleted) drops it with the break.
std::vector<std::string> SavedLinesOf(const QTextDocument& document);
