// TBracketMarks: the bracket beside the document editor's caret and its partner, shaded (part of the syntax
// colours).
#pragma once

#include <QList>
#include <QObject>
#include <QTextEdit>

#include <functional>

class QPlainTextEdit;
class QTextDocument;

class TBracketMarks : public QObject {
    Q_OBJECT
public:
    // Follows the editor's caret; `changed` is called when the marks change, for the editor to show them with
    // its others.
    TBracketMarks(QPlainTextEdit& editor, std::function<void()> changed);

    void SetOn(bool on);
    const QList<QTextEdit::ExtraSelection>& Marks() const { return FMarks; }

    // The partner of the bracket at a position of the document, or -1; comments are not searched, and the
    // search gives up after kReach characters, so a keystroke stays cheap in any document.
    static int Partner(const QTextDocument& document, int position);
    static constexpr int kReach = 20000;

private:
    void Update();

    QPlainTextEdit& FEditor;
    std::function<void()> FChanged;
    QList<QTextEdit::ExtraSelection> FMarks;
    bool FOn = true;
};
