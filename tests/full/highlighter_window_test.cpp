// The document's syntax colours: what each piece of a line is taken for, the colours on a light and a dark
// palette, and the switch.
#include "full/DocumentHighlighter.h"

#include "common/Contrast.h"
#include "common/gui/SettingsApply.h"
#include "full/DocumentEdit.h"
#include "full/LongLine.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// Registers TSyntaxKind with Qt's meta-type system so that it can travel in a QVariant, as QTest
// data columns do.
Q_DECLARE_METATYPE(TSyntaxKind)

class THighlighterTest : public QObject {
    Q_OBJECT

    // The formats Qt lays out for the first line of the editor.
    static QList<QTextLayout::FormatRange> Formats(const QPlainTextEdit& editor) {
        // Reads the format ranges on the first block's layout; the tests below take an empty list
        // to mean that the line is drawn uncoloured.
        return editor.document()->firstBlock().layout()->formats();
    }

private slots:
    // Each row names a line, a character index into it and the kind expected at that index.
    void kindsOfALine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("kind");  // -1: nothing
        // Index 0 of "1390 'CPU" is the first digit; index 4 is the space before the apostrophe.
        QTest::newRow("number") << "1390 'CPU" << 0 << int(TSyntaxKind::Number);
        // Index 5 is the apostrophe itself, so the comment's kind begins with it.
        QTest::newRow("comment from the apostrophe") << "1390 'CPU" << 5 << int(TSyntaxKind::Comment);
        // Index 7 of "1390 'SQRT(2)" is the Q of SQRT, which would be a name outside a comment.
        QTest::newRow("no code inside a comment") << "1390 'SQRT(2)" << 7 << int(TSyntaxKind::Comment);
        QTest::newRow("blank") << "1390 'CPU" << 4 << -1;
        // These rows share "+SQRT(4)": index 0 is the plus sign, 1 the S, 5 the opening bracket.
        QTest::newRow("operator") << "+SQRT(4)" << 0 << int(TSyntaxKind::Operator);
        QTest::newRow("function name") << "+SQRT(4)" << 1 << int(TSyntaxKind::Name);
        // Index 2 of "+sqrt(4)" is the q, so a name is found whatever its case.
        QTest::newRow("lower-case name") << "+sqrt(4)" << 2 << int(TSyntaxKind::Name);
        QTest::newRow("bracket") << "+SQRT(4)" << 5 << int(TSyntaxKind::Bracket);
        QTest::newRow("variable") << "X*2" << 0 << int(TSyntaxKind::Name);
        // Index 1 of "PI*2" is the I: the whole word counts as a constant, not as a name.
        QTest::newRow("PI") << "PI*2" << 1 << int(TSyntaxKind::Constant);
        // Index 1 of "*le" is the l, so lower-case LE is a constant too.
        QTest::newRow("LE") << "*le" << 1 << int(TSyntaxKind::Constant);
        QTest::newRow("percent") << "50%" << 2 << int(TSyntaxKind::Percent);
        // The full-width percent sign U+FF05 is given the same kind as the ASCII one.
        QTest::newRow("full-width percent") << "50％" << 2 << int(TSyntaxKind::Percent);
        QTest::newRow("unknown name") << "+FOO(1)" << 2 << int(TSyntaxKind::UnknownName);
        // Index 4 of "1.5E-3" is the minus sign after E, which still counts as part of the number.
        QTest::newRow("exponent is part of the number") << "1.5E-3" << 4 << int(TSyntaxKind::Number);
        QTest::newRow("grouping commas are part of the number") << "1,000" << 1 << int(TSyntaxKind::Number);
        QTest::newRow("DIV is an operator") << "10 DIV 3" << 4 << int(TSyntaxKind::Operator);
        // Index 1 is the first CJK character after the apostrophe at index 0.
        QTest::newRow("comment-only line") << "'配件" << 1 << int(TSyntaxKind::Comment);
    }
    void kindsOfALine() {
        QFETCH(QString, line);
        QFETCH(int, position);
        QFETCH(int, kind);
        // KindAt's result is tested for presence before it is dereferenced; an empty result
        // becomes -1, so it can be compared with the kind column.
        const auto found = TDocumentHighlighter::KindAt(line, position);
        QCOMPARE(found ? int(*found) : -1, kind);
    }

    // Every colour reads on its background (4.5:1); the comment is muted, between font and background; a font
    // colour that does not read (navy after a dark background colour) is drawn in a readable one of its hue.
    void coloursFollowTheEditorsColours_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("readable");  // the font colour reads as it is
        // Navy on white is the pair that reads as it is, so the number colour must equal the font
        // colour.
        QTest::newRow("design: navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << true;
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("dark palette") << QColor(230, 230, 230) << QColor(30, 30, 30) << true;
        QTest::newRow("high contrast") << QColor(Qt::yellow) << QColor(Qt::black) << true;
        // The font colour fails against this background, so only its hue is checked, together with
        // the contrast of each colour.
        QTest::newRow("navy after a dark background") << QColor(0, 0, 128) << QColor(0x1E, 0x22, 0x28) << false;
    }
    void coloursFollowTheEditorsColours() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, readable);
        // The highlight colour comes from a default-constructed QPalette; this test checks nothing
        // that depends on it.
        const TSyntaxColours c = TSyntaxColours::For(text, background, QPalette().color(QPalette::Highlight));
        // Only a readable font colour is taken over unchanged; a font colour that does not read is
        // only required to keep its hue.
        if (readable) QCOMPARE(c.Number, text);
        // For black and white, Qt reports a hue of -1 because they are achromatic, so the number
        // colour must then be achromatic as well.
        QCOMPARE(c.Number.hslHue(), text.hslHue());
        // Five of the colours are checked against kMinTextContrast; the message names the colour
        // that fails.
        for (const QColor& colour : {c.Number, c.Operator, c.Name, c.Constant, c.Comment})
            QVERIFY2(ContrastRatio(ToRgb(colour), ToRgb(background)) >= kMinTextContrast, qPrintable(colour.name()));
        // On the dark palette the background's lightness is 30 and the number's about 230, so the
        // comment must lie closer than 200 to the background.
        const int muted = std::abs(c.Comment.lightness() - background.lightness());
        QVERIFY(muted < std::abs(c.Number.lightness() - background.lightness()));
    }

    void theEditorShowsTheColoursAndKeepsItsFont() {
        QPlainTextEdit editor;
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(19);
        font.setBold(true);
        editor.setFont(font);
        // The highlighter is attached before the text is set; the formats read below belong to the
        // text that is set afterwards.
        TDocumentHighlighter highlighter(editor);
        editor.setPlainText(QStringLiteral("+FOO(1) 'note"));
        const QList<QTextLayout::FormatRange> formats = Formats(editor);
        QVERIFY(!formats.isEmpty());
        bool underlined = false, comment = false;
        for (const QTextLayout::FormatRange& range : formats) {
            // A range that set a weight or a font family would override the bold font set on the
            // editor for that piece of text.
            QVERIFY(!range.format.hasProperty(QTextFormat::FontWeight));
            QVERIFY(!range.format.hasProperty(QTextFormat::FontFamilies));
            // In "+FOO(1) 'note", index 1 is the F of FOO, an unknown name, so the range starting
            // there must carry a wave underline.
            if (range.start == 1) underlined = range.format.underlineStyle() == QTextCharFormat::WaveUnderline;
            // The comment starts at the apostrophe at index 8, and "'note" is 5 characters long,
            // so one range covers it to the end of the line.
            if (range.start == 8) comment = range.length == 5;
        }
        QVERIFY(underlined);
        QVERIFY(comment);
        QCOMPARE(editor.toPlainText(), QStringLiteral("+FOO(1) 'note"));
        QCOMPARE(editor.font(), font);

        // Switching off clears the formats at once, with no event processed in between; switching
        // on restores them the same way.
        highlighter.SetEnabled(false);
        QVERIFY(Formats(editor).isEmpty());
        highlighter.SetEnabled(true);
        QVERIFY(!Formats(editor).isEmpty());
    }

    // The bracket beside the caret and its partner are marked; brackets in comments pair with nothing.
    void theBracketBesideTheCaretShowsItsPartner_data() {
        // The marked column holds each mark's selection start, in the order the editor lists them:
        // the bracket beside the caret first, then its partner.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QList<int>>("marked");
        // In "(1+(2))", caret 1 follows the "(" at 0, and its partner is the ")" at 6.
        QTest::newRow("after an opening bracket") << "(1+(2))*3" << 1 << QList<int>{0, 6};
        // Caret 5 stands before the ")" at 5, which closes the "(" at 3.
        QTest::newRow("before a closing bracket") << "(1+(2))*3" << 5 << QList<int>{5, 3};
        // The "(" is at 1 and the newline at 3; the second block starts at 4, which puts the ")"
        // at 6.
        QTest::newRow("over lines") << "+(1\n+2)" << 1 << QList<int>{1, 6};
        // The ")" at 4 follows the apostrophe at 3, so it lies in a comment and is skipped; the
        // "(" pairs with the ")" at 6 on the next line.
        QTest::newRow("a comment's bracket is no partner") << "(1 ')\n)" << 1 << QList<int>{0, 6};
        QTest::newRow("no bracket") << "1+2" << 1 << QList<int>{};
        // The lone "(" after caret 0 has no partner, and then not even that bracket is marked.
        QTest::newRow("unbalanced") << "((1)" << 0 << QList<int>{};
        // The "(" before caret 1 has no partner; the one after it, at 1, pairs with the ")" at 3.
        QTest::newRow("the one after the caret") << "((1)" << 1 << QList<int>{1, 3};
    }
    void theBracketBesideTheCaretShowsItsPartner() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QList<int>, marked);
        TDocumentEdit editor;
        editor.setPlainText(text);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(caret);
        editor.setTextCursor(cursor);
        QList<int> found;
        // Collects only each mark's start, so the comparison checks both where the marks are and
        // their order.
        for (const QTextEdit::ExtraSelection& mark : editor.extraSelections()) found << mark.cursor.selectionStart();
        QCOMPARE(found, marked);
        // Switching bracket matching off removes marks that are already shown, without the caret
        // moving.
        editor.SetBracketMatching(false);
        QVERIFY(editor.extraSelections().isEmpty());
    }

    // A line beyond the colours' reach shows in the plain font colour; shortened again, it gets its colours back.
    void aVeryLongLineIsNotColoured() {
        QPlainTextEdit editor;
        TDocumentHighlighter highlighter(editor);
        QString line = QStringLiteral("+SQRT(4)");
        // The line is padded with '1' to exactly kLongLine characters; that length is still
        // coloured, and one character more is not.
        line += QString(kLongLine - line.size(), QLatin1Char('1'));
        editor.setPlainText(line);
        QVERIFY(!Formats(editor).isEmpty());
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        // The appended character makes the line kLongLine + 1 characters long, and its formats are
        // dropped.
        cursor.insertText(QStringLiteral("1"));
        QVERIFY(Formats(editor).isEmpty());
        // Back at kLongLine characters, the line is coloured again, and the text is unchanged.
        cursor.deletePreviousChar();
        QVERIFY(!Formats(editor).isEmpty());
        QCOMPARE(editor.toPlainText(), line);
    }

    // Edits inside a long line leave it plain without colouring it again; a line broken off it, or joined to it,
    // is coloured as its length says.
    void editsAroundALongLine() {
        QPlainTextEdit editor;
        TDocumentHighlighter highlighter(editor);
        QString line;
        while (line.size() <= kLongLine + 100) line += QStringLiteral("+12");
        // Block 0 is the long line; block 1 is the short "+SQRT(4)", which gets its colours.
        editor.setPlainText(line + QStringLiteral("\n+SQRT(4)"));
        QTextDocument& document = *editor.document();
        const auto formatsOf = [&](int block) { return document.findBlockByNumber(block).layout()->formats(); };
        QVERIFY(formatsOf(0).isEmpty());
        QVERIFY(!formatsOf(1).isEmpty());

        QTextCursor cursor(&document);
        cursor.setPosition(50);
        cursor.insertText(QStringLiteral("*PI"));
        cursor.deletePreviousChar();
        QVERIFY(formatsOf(0).isEmpty());
        QVERIFY(!formatsOf(1).isEmpty());

        // The block's length includes its separator, so length - 1 is the end of its text; nine
        // characters before that, the text ends in "+12+12+12".
        cursor.setPosition(document.firstBlock().length() - 1 - 9);
        cursor.insertText(QStringLiteral("\n"));  // "+12+12+12" breaks off
        // There are now three blocks: the long remainder, the nine broken-off characters and
        // "+SQRT(4)".
        QCOMPARE(document.blockCount(), 3);
        QVERIFY(formatsOf(0).isEmpty());
        QVERIFY(!formatsOf(1).isEmpty());
        // The cursor sits just after the inserted newline, so deleting backwards removes it and
        // joins the lines again.
        cursor.deletePreviousChar();  // and joins again
        QCOMPARE(document.blockCount(), 2);
        QVERIFY(formatsOf(0).isEmpty());

        // At the end of block 0's text, deleteChar removes the separator, so "+SQRT(4)" joins the
        // long line.
        cursor.setPosition(document.firstBlock().length() - 1);
        cursor.deleteChar();  // the next line joins the long one
        QCOMPARE(document.blockCount(), 1);
        QVERIFY(formatsOf(0).isEmpty());
        // The expected text is the original with "*P" at 50 and the short line appended with no
        // separator.
        QCOMPARE(editor.toPlainText(), QString(line).insert(50, QStringLiteral("*P")) + QStringLiteral("+SQRT(4)"));
    }

    // A long document is coloured where it is shown: a far block waits until it is scrolled into view, and is
    // coloured before it is painted; an edit there keeps its colours, and the text stays as it was.
    void aLongDocumentIsColouredWhereItIsShown() {
        QPlainTextEdit editor;
        editor.resize(400, 300);
        TDocumentHighlighter highlighter(editor);
        QStringList lines;
        // The document has three times kEagerBlocks lines, each like "+7 '项", so its last block
        // lies beyond the part coloured up front.
        for (int i = 0; i < 3 * TDocumentHighlighter::kEagerBlocks; ++i) lines << QStringLiteral("+%1 '项").arg(i);
        editor.setPlainText(lines.join(QLatin1Char('\n')));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTextDocument& document = *editor.document();
        const auto coloured = [&](int block) {
            return !document.findBlockByNumber(block).layout()->formats().isEmpty();
        };
        // QTRY_VERIFY processes events while it polls, so colouring done on a later event still
        // passes.
        QTRY_VERIFY(coloured(0));
        const int last = document.blockCount() - 1;
        // Checked right after the first block is coloured: the last block must still be plain.
        QVERIFY(!coloured(last));
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
        QTRY_VERIFY(coloured(last));
        // The middle block was never scrolled through, so colouring the last block did not colour
        // the blocks before it.
        QVERIFY(!coloured(last / 2));
        QTextCursor cursor(document.findBlockByNumber(last));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral("1"));
        // Checked without waiting: an edit in a coloured block keeps its colours at once.
        QVERIFY(coloured(last));
        // Undoing the edit keeps the text equal to the original lines for the comparison below.
        cursor.deletePreviousChar();
        QCOMPARE(editor.toPlainText(), lines.join(QLatin1Char('\n')));
        // Colours off and on again: what is shown is coloured again, the rest waits.
        highlighter.SetEnabled(false);
        QVERIFY(!coloured(last));
        highlighter.SetEnabled(true);
        // repaint() paints right away, so the shown last block must be coloured before this check,
        // with no event processed in between.
        editor.viewport()->repaint();
        QVERIFY(coloured(last));
    }

    // Colouring, in every way it happens, is no edit: the document reports no change and keeps its undo steps.
    void colouringIsNoEdit() {
        QPlainTextEdit editor;
        editor.resize(400, 300);
        TDocumentHighlighter highlighter(editor);
        QStringList lines;
        for (int i = 0; i < 3 * TDocumentHighlighter::kEagerBlocks; ++i)
            lines << QStringLiteral("+SQRT(%1) '项").arg(i);
        editor.setPlainText(lines.join(QLatin1Char('\n')));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTextDocument& document = *editor.document();
        // Waits until colouring has started, then records an unmodified state and the undo count
        // as the baseline.
        QTRY_VERIFY(!document.firstBlock().layout()->formats().isEmpty());
        document.setModified(false);
        const int undoSteps = document.availableUndoSteps();
        int changes = 0;
        // Each of the three signals adds to one counter, so any of them firing while colouring
        // fails the check that the count is 0.
        connect(&document, &QTextDocument::contentsChange, &editor, [&changes] { ++changes; });
        connect(&document, &QTextDocument::contentsChanged, &editor, [&changes] { ++changes; });
        connect(&document, &QTextDocument::modificationChanged, &editor, [&changes] { ++changes; });

        // Colouring happens in three ways from here: on scrolling, on switching off and on, and on
        // a new palette.
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());  // coloured as it is shown
        QTRY_VERIFY(!document.lastBlock().layout()->formats().isEmpty());
        highlighter.SetEnabled(false);
        QVERIFY(document.lastBlock().layout()->formats().isEmpty());
        highlighter.SetEnabled(true);
        QPalette palette = editor.palette();
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        // A dark palette requires new colours; the repaint applies them at once.
        editor.setPalette(palette);
        editor.viewport()->repaint();
        QVERIFY(!document.lastBlock().layout()->formats().isEmpty());

        QCOMPARE(changes, 0);
        QVERIFY(!document.isModified());
        QCOMPARE(document.availableUndoSteps(), undoSteps);
        QCOMPARE(editor.toPlainText(), lines.join(QLatin1Char('\n')));
    }

    void aNewPaletteGivesNewColours() {
        QPlainTextEdit editor;
        TDocumentHighlighter highlighter(editor);
        editor.setPlainText(QStringLiteral("1 'x"));
        QPalette palette = editor.palette();
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        editor.setPalette(palette);
        // TSyntaxColours::For also accepts a whole palette, taking the colours it needs from it.
        const QColor expected = TSyntaxColours::For(editor.palette()).Comment;
        // If both palettes gave the same comment colour, the check below could not tell whether
        // the colours had been redone.
        QVERIFY(TSyntaxColours::For(QPalette()).Comment != expected);  // the light palette's differs
        bool found = false;
        for (const QTextLayout::FormatRange& range : Formats(editor))
            if (range.start == 2) found = range.format.foreground().color() == expected;
        QVERIFY(found);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(THighlighterTest)
#include "highlighter_window_test.moc"
