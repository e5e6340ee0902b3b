// Long lines are painted by their part in view: the picture must be the one Qt paints from the whole line,
// wherever the line is scrolled to, with the caret, selections, marks and fallback fonts.
#include "full/DocumentEdit.h"
#include "full/DocumentHighlighter.h"
#include "full/ErrorMarks.h"
#include "full/LongLinePaint.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>

namespace {

// Characters a calculation document holds, a long line of them.
QString Line(int length, const QString& unit = QStringLiteral("+1234.5*(67-8)/9 ")) {
    // Repeats the unit until the line reaches the length, then cuts it; Line(20) with the
    // 17-character default unit appends two copies (34 characters) and keeps the first 20.
    QString line;
    // The last append can overshoot by less than one unit, so the reserve covers it.
    line.reserve(length + unit.size());
    while (line.size() < length) line += unit;
    line.truncate(length);
    return line;
}

// An editor set up as the main window's, shown at a fixed size.
struct TShownEditor {
    TDocumentEdit editor;
    // Members are built in declaration order, so the editor exists before the highlighter that is
    // given it.
    TDocumentHighlighter highlighter{editor};
    explicit TShownEditor(const QString& text) {
        QApplication::setCursorFlashTime(0);  // the caret stays shown: both pictures have it
        // Without wrapping, a long line stays one row and is reached by horizontal scrolling.
        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        // A fixed font and size make both pictures independent of the platform's default font.
        editor.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        editor.resize(640, 240);
        editor.setPlainText(text);
        editor.show();
        editor.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    void CaretAt(int position, int anchor = -1) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        // With an anchor, this selects from the anchor to the position; without one, it places a
        // bare caret.
        if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        // Processing events lets the editor place its marks and scroll before anything is grabbed.
        QApplication::processEvents();
    }
    void ScrollTo(int x, int y = 0) {
        editor.horizontalScrollBar()->setValue(x);
        editor.verticalScrollBar()->setValue(y);
        QApplication::processEvents();
    }
    // The viewport (or a strip of it, as a scroll repaints) painted with long lines in part, and as Qt paints
    // them whole.
    std::pair<QImage, QImage> Pictures(const QRect& strip = QRect()) {
        const auto paint = [&](bool inPart) {
            editor.SetLongLinesPaintedInPart(inPart);
            // The size (-1, -1) asks grab for the whole viewport when no strip is given.
            return editor.viewport()->grab(strip.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : strip).toImage();
        };
        const QImage inPart = paint(true), whole = paint(false);
        // The editor is left painting in part, the state the other steps expect.
        editor.SetLongLinesPaintedInPart(true);
        return {inPart, whole};
    }
};

// Where two pictures first differ, for the failure message.
QString FirstDifference(const QImage& a, const QImage& b) {
    // Sizes are compared first, because the pixel loop reads both images at the same coordinates;
    // an empty string means no difference.
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("first at (%1, %2)").arg(x).arg(y);
    return {};
}

using TSetUp = std::function<void(TShownEditor&)>;

}  // namespace

// Registers the set-up function type so that a QTest data column can hold it.
Q_DECLARE_METATYPE(TSetUp)

class TLongLineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aLongLineLooksAsWhenPaintedWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inPart");  // whether the long line takes the quick way
        QTest::addColumn<TSetUp>("setUp");
        const QString megabyte = Line(1'000'000);
        // "+1\n" is 3 characters long, so the long line starts at position 3; the offsets below
        // are written as 3 + an index into it.
        const QString between = QStringLiteral("+1\n") + Line(200'000) + QStringLiteral("\n+2\n+3");
        QTest::newRow("start of a megabyte") << megabyte << true << TSetUp([](TShownEditor& e) { e.CaretAt(3); });
        QTest::newRow("middle, caret in view") << megabyte << true << TSetUp([](TShownEditor& e) {
            e.CaretAt(500'000);
            e.editor.ensureCursorVisible();
        });
        QTest::newRow("scrolled by a fraction of a character")
            << megabyte << true << TSetUp([](TShownEditor& e) { e.ScrollTo(777'777); });
        QTest::newRow("end, caret at the end") << megabyte << true << TSetUp([](TShownEditor& e) {
            e.CaretAt(1'000'000);
            e.editor.ensureCursorVisible();
        });
        QTest::newRow("selection from the middle on to the next lines")
            << between << true << TSetUp([](TShownEditor& e) {
                   // The anchor is 150,000 characters into the long line; the position, 200,006,
                   // is the end of the "+2" line after it.
                   e.CaretAt(3 + 200'000 + 3, 3 + 150'000);
                   e.ScrollTo(e.editor.horizontalScrollBar()->maximum());
               });
        QTest::newRow("selection within the view") << between << true << TSetUp([](TShownEditor& e) {
            e.CaretAt(3 + 100'030, 3 + 100'005);
            e.editor.ensureCursorVisible();
        });
        QTest::newRow("error mark and bracket marks") << between << true << TSetUp([](TShownEditor& e) {
            e.CaretAt(3 + 120'000);
            e.editor.Errors().Show(1, 120'003, 12, QStringLiteral("第2行: 运算符后缺少数字"));
            e.editor.ensureCursorVisible();
        });
        QTest::newRow("lines above and below, scrolled down a line")
            << between + QStringLiteral("\n+4\n") + Line(50'000) << true
            << TSetUp([](TShownEditor& e) { e.ScrollTo(400'000, 1); });
        QTest::newRow("Chinese in another font, near and far")
            << Line(300'000, QStringLiteral("+12 零件 ")) + QStringLiteral("'注释") << true
            << TSetUp([](TShownEditor& e) {
                   e.CaretAt(150'002);
                   e.editor.ensureCursorVisible();
               });
        QTest::newRow("many combining marks, where Qt's own hit test errs")
            << Line(100'000, QStringLiteral("e\u0301\u0323x")) << true << TSetUp([](TShownEditor& e) {
                   e.CaretAt(60'000);
                   e.editor.ensureCursorVisible();
               });
        // U+1D7D8 takes two UTF-16 code units, so each unit is 4 code units long.
        QTest::newRow("characters outside the basic plane") << Line(100'000, QStringLiteral("1\U0001D7D8+")) << true
                                                            << TSetUp([](TShownEditor& e) { e.ScrollTo(123'457); });
        QTest::newRow("a tab in view: painted whole")
            << Line(60'000) + QStringLiteral("\t+1\t+2") + Line(20'000) << true << TSetUp([](TShownEditor& e) {
                   e.CaretAt(60'002);
                   e.editor.ensureCursorVisible();
               });
        QTest::newRow("right-to-left text far away: painted whole")
            << Line(60'000) + QStringLiteral(" 'שלום") << false << TSetUp([](TShownEditor& e) { e.CaretAt(10); });
        // With 5,000 characters, no block is expected to make LongLineToPaint return a value.
        QTest::newRow("a short line: painted whole") << Line(5'000) << false << TSetUp([](TShownEditor& e) {
            e.CaretAt(4'000);
            e.editor.ensureCursorVisible();
        });
    }
    void aLongLineLooksAsWhenPaintedWhole() {
        QFETCH(QString, text);
        QFETCH(bool, inPart);
        QFETCH(TSetUp, setUp);
        TShownEditor e(text);
        setUp(e);
        bool anyInPart = false;
        for (QTextBlock block = e.editor.document()->firstBlock(); block.isValid(); block = block.next())
            anyInPart = anyInPart || LongLineToPaint(block, kLongLine).has_value();
        QCOMPARE(anyInPart, inPart);
        const auto [painted, whole] = e.Pictures();
        // The two images must match pixel for pixel; the message gives the first pixel where they
        // differ.
        QVERIFY2(painted == whole, qPrintable(FirstDifference(painted, whole)));
        // Strips at the edges and inside, as a horizontal scroll asks them to be painted again.
        const int width = e.editor.viewport()->width(), height = e.editor.viewport()->height();
        // The strips are 7 pixels at the left edge, 9 pixels at x = 301, 5 pixels at the right
        // edge, and a 200 by 12 box inside.
        for (const QRect& strip : {QRect(0, 0, 7, height), QRect(301, 0, 9, height), QRect(width - 5, 0, 5, height),
                                   QRect(100, 10, 200, 12)}) {
            const auto [paintedStrip, wholeStrip] = e.Pictures(strip);
            QVERIFY2(paintedStrip == wholeStrip, qPrintable(FirstDifference(paintedStrip, wholeStrip)));
        }
    }

    // Typing in the long line repaints it the same way as a whole paint would.
    void typingKeepsThePicture() {
        TShownEditor e(Line(300'000));
        e.CaretAt(200'000);
        e.editor.ensureCursorVisible();
        // Each burst of keys is followed by event processing, so the repaint that typing causes
        // happens before the pictures are grabbed.
        for (const char* keys : {"7", "(1+2)", "Ab"}) {
            QTest::keyClicks(&e.editor, QString::fromLatin1(keys));
            QApplication::processEvents();
            const auto [painted, whole] = e.Pictures();
            QVERIFY2(painted == whole, qPrintable(FirstDifference(painted, whole)));
        }
        // Backspace removes the last typed character, and the repaint it causes must match a whole
        // paint as well.
        QTest::keyClick(&e.editor, Qt::Key_Backspace);
        const auto [painted, whole] = e.Pictures();
        QVERIFY2(painted == whole, qPrintable(FirstDifference(painted, whole)));
    }
};

// QTEST_MAIN creates the QApplication that the shown editors need and runs the slots.
QTEST_MAIN(TLongLineWindowTest)
#include "long_line_window_test.moc"
