// The Edit menu of the Numlet window: copy and paste by focus, font, background colour, select all, clear,
// and the find and replace dialogs.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Clipboard.h"
#include "full/DocumentEdit.h"
#include "full/FindReplaceDialog.h"
#include "full/FindReplaceHighlight.h"
#include "full/SkinData.h"
#include "full/core/TextSearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

namespace {

// Sets the anchor at start and moves the position to end while keeping it, then hands the cursor
// back, because textCursor() returns a copy and changing it alone moves nothing. Positions are
// document positions, where a line break counts as one. In "1+2 '零件\n+3", Select(w, 2, 9) covers
// 2, space, quote, 零, 件, the break and "+", which is "2 '零件\n+".
void Select(numlet::TfrmMain& w, int start, int end) {
    QTextCursor cursor = retText(w)->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    retText(w)->setTextCursor(cursor);
}

// The document's selection as [start, end).
QPair<int, int> Selection(const numlet::TfrmMain& w) {
    // selectionStart and selectionEnd are the lower and upper ends whichever way the selection was
    // made; with nothing selected both are the caret position, as in the pair (10, 10) after a
    // paste.
    const QTextCursor cursor = retText(w)->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// The status bar label where the tests read the wrap-around notes and the "已替换 N 处" counts.
QLabel* FindNotice(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "stbFindNotice"); }

// The status bar label that shows "共 N 处" while a find or replace dialog is open and is hidden
// once it closes.
QLabel* MatchCount(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "stbMatchCount"); }

// Both dialogs are TFindReplaceDialog and are told apart only by object name; the tests expect
// both to exist once either has been opened.
TFindReplaceDialog* FindDialog(const numlet::TfrmMain& w) {
    return w.findChild<TFindReplaceDialog*>(QStringLiteral("FindDialog"));
}

TFindReplaceDialog* ReplaceDialog(const numlet::TfrmMain& w) {
    return w.findChild<TFindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
}

// Fills a dialog in the order a user would: find text, replacement, then the two options, so each
// row starts from known option states whatever an earlier step left checked.
void SetUp(TFindReplaceDialog* dialog, const QString& find, const QString& replace, bool matchCase, bool wholeWord) {
    edtFindText(*dialog)->setText(find);
    // The find dialog has no replace field.
    if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("edtReplaceText"))) field->setText(replace);
    chkMatchCase(*dialog)->setChecked(matchCase);
    chkWholeWord(*dialog)->setChecked(wholeWord);
}

}  // namespace

// Each private slot is one test and each *_data slot feeds its namesake rows; every test or row
// builds its own TMainWindowFixture, so nothing carries over between them except the clipboard and
// the application's style sheet.
class TEditWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Copy goes to the widget with the focus: the decimals box copies nothing, and the document
    // and the result box copy their selection, or their whole text when nothing is selected.
    void copyTakesTheFocusedBox() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+2 '零件\n+3"));
        edtResult(w)->setText(QStringLiteral("6.000"));

        // Seeding the clipboard with "before" is what tells "left alone" apart from "copied".
        CopyToClipboard(QStringLiteral("before"));
        setXsws(w)->setFocus();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("before"));  // focus elsewhere: nothing

        retText(w)->setFocus();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("1+2 '零件\n+3"));  // no selection: the whole text, comments too
        // Positions 2 to 9 run from "2" through the line break to "+", so the comment and the
        // break are copied with the rest.
        Select(w, 2, 9);
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("2 '零件\n+"));

        edtResult(w)->setFocus();
        edtResult(w)->deselect();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("6.000"));
        CopyToClipboard(QStringLiteral("before"));
        // With nothing selected, QLineEdit's own Ctrl+C copies nothing, so "6.000" on the
        // clipboard shows that the menu's Copy handled the key.
        QTest::keyClick(edtResult(w), Qt::Key_C, Qt::ControlModifier);  // the key is the menu's Copy
        QCOMPARE(ReadClipboard(), QStringLiteral("6.000"));
        retText(w)->setFocus();
        retText(w)->moveCursor(QTextCursor::End);
        // The caret at the end leaves no selection, so QPlainTextEdit's own copy would copy
        // nothing; the whole text arriving shows the menu command took the key here as well.
        QTest::keyClick(retText(w), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ReadClipboard(), QStringLiteral("1+2 '零件\n+3"));
        edtResult(w)->setFocus();
        // setSelection takes a start and a length: 2 and 3 over "6.000" select "000".
        edtResult(w)->setSelection(2, 3);
        w.ToolButton("mmiCopy")->click();
        QCOMPARE(ReadClipboard(), QStringLiteral("000"));
        // Nothing in copying asks the user anything.
        QVERIFY(f.dialogs.asked.empty());
    }

    // Paste goes to the focused widget only, replaces its selection and leaves the caret after the
    // inserted text.
    void pasteReplacesTheSelectionOfTheFocusedBox() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("100+200"));
        edtResult(w)->setText(QStringLiteral("12"));

        CopyToClipboard(QStringLiteral("5"));
        setXsws(w)->setFocus();
        // With the decimals box focused, neither the document nor the result box changes.
        w.Command("mmiPaste")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("100+200"));
        QCOMPARE(edtResult(w)->text(), QStringLiteral("12"));

        retText(w)->setFocus();
        // Positions 4 to 7 of "100+200" are "200", so the six units of "3*4\n+5" replace it and
        // the caret lands at 4 + 6 = 10.
        Select(w, 4, 7);
        CopyToClipboard(QStringLiteral("3*4\n+5"));
        w.Command("mmiPaste")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("100+3*4\n+5"));
        QCOMPARE(Selection(w), qMakePair(10, 10));            // the caret right after the inserted text
        // Any change to the document resets the result to "0" and enables Save.
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));  // the document changed
        QVERIFY(w.Command("mmiSave")->isEnabled());

        CopyToClipboard(QString());
        // Positions 0 to 4 are "100+"; an empty clipboard removes them and inserts nothing.
        Select(w, 0, 4);
        w.Command("mmiPaste")->trigger();  // an empty clipboard still deletes the selection
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("3*4\n+5"));

        edtResult(w)->setText(QStringLiteral("123"));
        edtResult(w)->setFocus();
        // Start 1 with length 1 selects the "2" of "123"; pasting "99" there gives "1993" with the
        // caret at 1 + 2 = 3.
        edtResult(w)->setSelection(1, 1);
        CopyToClipboard(QStringLiteral("99"));
        w.Command("mmiPaste")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("1993"));
        QCOMPARE(edtResult(w)->cursorPosition(), 3);
    }

    // Each dialog the window opens is recorded in f.dialogs.asked and answered from the matching
    // queue; with nothing queued, the font and colour dialogs change nothing.
    void fontAndBackgroundColourDialogs() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        const QFont before = retText(w)->font();
        w.Command("mmiFont")->trigger();  // cancelled
        QCOMPARE(retText(w)->font(), before);
        QCOMPARE(f.dialogs.asked.back().kind, QStringLiteral("font"));
        // The font dialog is preset with the editor's font string and, in start, the text colour
        // "#000080".
        QCOMPARE(f.dialogs.asked.back().text, before.toString());  // preset with the document's font and colour
        QCOMPARE(f.dialogs.asked.back().start, QStringLiteral("#000080"));

        QFont chosen(QStringLiteral("DejaVu Serif"), 20);
        chosen.setItalic(true);
        // The font and its colour are queued separately; the window applies both from one use of
        // the Font command.
        f.dialogs.fontAnswers.push_back(chosen);
        f.dialogs.fontColorAnswers.push_back(QColor(0x80, 0x00, 0x40));
        w.Command("mmiFont")->trigger();
        QCOMPARE(retText(w)->font(), chosen);
        QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x40));

        const QColor base = retText(w)->palette().color(QPalette::Base);
        w.Command("mmiBgColor")->trigger();  // cancelled
        QCOMPARE(retText(w)->palette().color(QPalette::Base), base);
        // The colour dialog is preset with the current background as QColor::name gives it.
        QCOMPARE(f.dialogs.asked.back().text, base.name());
        f.dialogs.colorAnswers.push_back(QColor(0x11, 0x22, 0x33));
        w.Command("mmiBgColor")->trigger();
        QCOMPARE(retText(w)->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));

        // The settings are written when the window closes, so they are read only after close() has
        // returned true.
        QVERIFY(w.close());
        // Colours are stored as six hex digits without "#", the size as the point size, and an
        // italic non-bold font as FontStyle "2".
        QCOMPARE(f.SettingValue("BgColor"), QStringLiteral("112233"));
        QCOMPARE(f.SettingValue("FontSize"), QStringLiteral("20"));
        QCOMPARE(f.SettingValue("FontStyle"), QStringLiteral("2"));
        QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("800040"));
    }

    // Select All selects all four units of "1\n+2" yet leaves the calculation scope at 0 with the
    // "[全文]" label.
    void selectAllLeavesTheScopeAlone() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        retText(w)->setPlainText(QStringLiteral("1\n+2"));
        w.Command("mmiSelectAll")->trigger();
        QCOMPARE(Selection(w), qMakePair(0, 4));
        QCOMPARE(w.CalcScope(), 0);
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
    }

    // Clear asks first only when there is text; an empty document gives no question at all.
    void clearAsksOnlyWhenThereIsText() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.Command("mmiClear")->trigger();
        QVERIFY(f.dialogs.asked.empty());

        retText(w)->setPlainText(QStringLiteral("1+2"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
        // Answering No leaves the text; exactly one question is recorded, and its text, title,
        // icon and buttons are checked.
        f.dialogs.buttonAnswers.push_back(QMessageBox::No);
        w.Command("mmiClear")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2"));
        QCOMPARE(f.dialogs.asked.size(), std::size_t(1));
        const auto& asked = f.dialogs.asked[0];
        QCOMPARE(asked.text, QStringLiteral("确定要清空计算内容和计算结果吗?"));
        QCOMPARE(asked.title, QStringLiteral("Numlet"));
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);

        f.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        // The tool button runs the same command; Yes empties the document and resets the result to
        // "0".
        w.ToolButton("mmiClear")->click();
        QCOMPARE(retText(w)->toPlainText(), QString());
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        // Clearing goes through the editor's undo history as a single step, so one undo brings
        // "1+2" back.
        retText(w)->undo();  // one edit the user can take back
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2"));
    }

    // Opening keeps the caret and the selection; a selection within one line becomes the find text, selected.
    void findDialogKeepsTheSelectionAndItsTexts() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("12+12\n+3"));
        // In "12+12\n+3", positions 2 to 4 are "+1", which becomes the find text.
        Select(w, 2, 4);
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(Selection(w), qMakePair(2, 4));
        QCOMPARE(edtFindText(*dialog)->text(), QStringLiteral("+1"));
        // The find text arrives selected, so typing replaces it.
        QCOMPARE(edtFindText(*dialog)->selectedText(), QStringLiteral("+1"));  // typing replaces it
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查找"));
        // The focus sits on the combo box, whose line edit holds the find text.
        QCOMPARE(dialog->focusWidget(), drpFindText(*dialog));
        QVERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("edtReplaceText")));  // the replace dialog's only
        QCOMPARE(btnFindNext(*dialog)->text(), QStringLiteral("查找下一个(&F)"));
        QCOMPARE(btnCancel(*dialog)->text(), QStringLiteral("取消"));
        QCOMPARE(radUp(*dialog)->text(), QStringLiteral("向上"));
        QCOMPARE(radDown(*dialog)->text(), QStringLiteral("向下"));
        QVERIFY(radDown(*dialog)->isChecked());
        edtFindText(*dialog)->clear();
        // An empty find text disables Find Next.
        QVERIFY(!btnFindNext(*dialog)->isEnabled());  // nothing to find
        edtFindText(*dialog)->setText(QStringLiteral("12"));
        QVERIFY(btnFindNext(*dialog)->isEnabled());
        chkWholeWord(*dialog)->setChecked(true);
        // Cancel hides the dialog; the text and options stay with it for the next opening.
        QTest::mouseClick(btnCancel(*dialog), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());

        // Positions 3 to 8 are "12\n+3" and cross a line break, so the find text stays as it was
        // typed and the document's selection is left as it is.
        Select(w, 3, 8);                   // two lines: the find text stays
        w.ToolButton("mmiFind")->click();  // texts and options kept within the run
        QCOMPARE(edtFindText(*dialog)->text(), QStringLiteral("12"));
        QVERIFY(chkWholeWord(*dialog)->isChecked());
        QCOMPARE(edtFindText(*dialog)->selectedText(), QStringLiteral("12"));
        QCOMPARE(Selection(w), qMakePair(3, 8));
    }

    // The replace dialog adds a replace field, an in-selection option that starts unchecked, and
    // two replace buttons, while it has no direction buttons.
    void replaceDialogControls() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("替换"));
        QCOMPARE(dialog->focusWidget(), drpFindText(*dialog));
        QCOMPARE(chkInSelection(*dialog)->text(), QStringLiteral("仅在选定内容中"));
        QVERIFY(!chkInSelection(*dialog)->isChecked());
        QVERIFY(!dialog->findChild<QRadioButton*>(QStringLiteral("radUp")));  // the find dialog's only
        QWidget* next = drpFindText(*dialog)->nextInFocusChain();             // where Tab leads
        while (!(next->focusPolicy() & Qt::TabFocus) || next == edtFindText(*dialog)) next = next->nextInFocusChain();
        QCOMPARE(next, edtReplaceText(*dialog));
        QStringList captions;
        for (QPushButton* button :
             {btnFindNext(*dialog), btnReplace(*dialog), btnReplaceAll(*dialog), btnCancel(*dialog)})
            captions << button->text();
        // The button captions in this order, with the mnemonics F, R and A.
        QCOMPARE(captions, (QStringList{"查找下一个(&F)", "替换(&R)", "全部替换(&A)", "取消"}));
        // Opening the replace dialog leaves the find dialog hidden.
        QVERIFY(FindDialog(w)->isHidden());
    }

    // Repeated Find Next walks to the end and on from the start once more, saying so; only text that is
    // nowhere is reported.
    void findNextWalksToTheEnd_data() {
        // Each row gives the text, the find text, the two options and the expected start of each
        // match in order; the match length is the find text's length.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<int>>("starts");
        // In "1+12\n+1", "1" stands at 0, at 2 inside "12" and at 6 after the line break.
        QTest::newRow("every occurrence") << "1+12\n+1"
                                          << "1" << false << false << QList<int>{0, 2, 6};
        // With whole words, the "1" inside "12" is skipped, leaving 0 and 6.
        QTest::newRow("whole words only") << "1+12\n+1"
                                          << "1" << false << true << QList<int>{0, 6};
        QTest::newRow("case ignored") << "Sin(1)+sin(2)"
                                      << "SIN" << false << false << QList<int>{0, 7};
        QTest::newRow("case kept") << "Sin(1)+sin(2)"
                                   << "sin" << true << false << QList<int>{7};
        // The line break counts as one position, so the second "单价" starts at 10.
        QTest::newRow("Chinese comment") << "5 '单价\n+6 '单价"
                                         << "单价" << false << false << QList<int>{3, 10};
        // An empty list means no match at all and the message box path.
        QTest::newRow("not there") << "1+2"
                                   << "9" << false << false << QList<int>{};
    }

    // Runs each row in both dialogs, from the start of the document: every match in turn, then one
    // click more that wraps to the first match or reports that nothing was found.
    void findNextWalksToTheEnd() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<int>, starts);
        for (const char* command : {"mmiFind", "mmiReplace"}) {
            TMainWindowFixture f;
            numlet::TfrmMain& w = f.OpenShown();
            retText(w)->setPlainText(text);
            retText(w)->moveCursor(QTextCursor::Start);
            w.Command(command)->trigger();
            // The names are compared as strings, since command is a character pointer.
            TFindReplaceDialog* dialog = std::string(command) == "mmiFind" ? FindDialog(w) : ReplaceDialog(w);
            SetUp(dialog, find, QStringLiteral("x"), matchCase, wholeWord);
            for (const int start : starts) {
                QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
                // Each click selects the next match exactly, with no note yet.
                QCOMPARE(Selection(w), qMakePair(start, start + static_cast<int>(find.size())));
                QVERIFY(FindNotice(w)->isHidden());
            }
            QVERIFY(f.dialogs.asked.empty());
            const auto last = Selection(w);
            // The click after the last match decides between the two paths below.
            QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
            if (starts.isEmpty()) {
                // Only text that occurs nowhere brings a message box, an information box titled
                // "Numlet" that quotes the find text.
                QCOMPARE(f.dialogs.messages(), QStringList{"找不到[" + find + "]."});
                QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Information);
                QCOMPARE(f.dialogs.asked[0].title, QStringLiteral("Numlet"));
                QCOMPARE(Selection(w), last);  // the selection stays
            } else {
                QVERIFY(f.dialogs.asked.empty());
                // A wrap brings no box; it selects the first match again and shows "已从头开始查找".
                QCOMPARE(Selection(w), qMakePair(starts[0], starts[0] + static_cast<int>(find.size())));
                QCOMPARE(FindNotice(w)->text(), QStringLiteral("已从头开始查找"));
                QVERIFY(FindNotice(w)->isVisible());
            }
            // Searching never edits the text or touches the calculation scope.
            QCOMPARE(retText(w)->toPlainText(), text);
            QCOMPARE(w.CalcScope(), 0);  // the search does not change the calculation scope
            QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
        }
    }

    // A selection that find or replace leaves is where the search stands, not a calculation scope, even when the
    // editor's key events follow (F3's release): the label stays "[全文]", and F5 and the live result take the
    // whole text. A selection the user makes from it (Shift+Right) is a scope again.
    void aFoundTextIsNoCalculationScope_data() {
        // Each row names a way a search leaves a selection or a caret behind.
        QTest::addColumn<QString>("how");
        QTest::newRow("find dialog") << "find";
        QTest::newRow("F3") << "F3";
        QTest::newRow("replace selects the next") << "replace";
        QTest::newRow("replace all, caret after the last") << "replace all";
        QTest::newRow("over the user's selection") << "user first";
    }
    // Whatever way the search ran, the label stays "[全文]", the scope 0, and both the live result
    // and F5 give 1 + 2 = 3.000.
    void aFoundTextIsNoCalculationScope() {
        QFETCH(QString, how);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1 '房租\n+2 '房租 '房租"));
        retText(w)->setFocus();
        if (how == QStringLiteral("user first")) {  // the user's scope, then a search from it
            // Shift+End from the start selects "1 '房租", the user's own scope, before the search
            // runs.
            QTest::keyClick(retText(w), Qt::Key_End, Qt::ShiftModifier);
            QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[选择]"));
        }
        if (how == QStringLiteral("replace") || how == QStringLiteral("replace all")) {
            w.Command("mmiReplace")->trigger();
            TFindReplaceDialog* dialog = ReplaceDialog(w);
            SetUp(dialog, QStringLiteral("房租"), QStringLiteral("水电"), false, false);
            QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
            if (how == QStringLiteral("replace")) {
                QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
            } else {  // the found "房租" stays selected while "2" is replaced, until the caret goes after it
                // The second SetUp changes the texts while the first "房租" is still selected from
                // Find Next.
                SetUp(dialog, QStringLiteral("2"), QStringLiteral("2.0"), false, false);
                QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
                QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1 '房租\n+2.0 '房租 '房租"));
            }
        } else {
            w.Command("mmiFind")->trigger();
            SetUp(FindDialog(w), QStringLiteral("房租"), QString(), false, false);
            QTest::mouseClick(btnFindNext(*FindDialog(w)), Qt::LeftButton);
            if (how == QStringLiteral("F3")) {
                FindDialog(w)->hide();
                // Hiding the dialog first lets F3 reach the editor.
                QTest::keyClick(retText(w), Qt::Key_F3);  // its release reaches the editor
            }
        }
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
        QCOMPARE(w.CalcScope(), 0);
        // The live result is refreshed later, so QTRY_COMPARE keeps the event loop running until
        // it matches or times out.
        QTRY_COMPARE(stbLiveResult(w)->text(), QStringLiteral("实时结果: 3.000"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
        QCOMPARE(f.dialogs.messages(), QStringList());

        // Replace All leaves only a caret, and then the check of the user's own selection has
        // nothing to extend.
        if (!retText(w)->textCursor().hasSelection()) return;
        // Extending the found selection with the keyboard makes it the user's selection, and the
        // scope becomes 1.
        QTest::keyClick(retText(w), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[选择]"));
        QCOMPARE(w.CalcScope(), 1);
    }

    // A user's selection kept through 全部替换 within it stays the scope.
    void replaceAllWithinTheUsersSelectionKeepsItAsTheScope() {
        // In "1\n+2\n+2", positions 0 to 4 hold "1\n+2"; only the "2" inside them is replaced.
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1\n+2\n+2"));
        Select(w, 0, 4);
        // Emitting mouseReleased marks the selection as the user's, as a drag with the mouse
        // would.
        emit retText(w)->mouseReleased();
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        SetUp(dialog, QStringLiteral("2"), QStringLiteral("5"), false, false);
        chkInSelection(*dialog)->setChecked(true);
        QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1\n+5\n+2"));
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[选择]"));
        w.Command("mmiCalculate")->trigger();
        // 1 + 5 = 6 shows the calculation took only the selection; the whole text would give 8.
        QCOMPARE(edtResult(w)->text(), QStringLiteral("6.000"));
    }

    void replaceAll_data() {
        // replaced is the count expected in the note, or -1 when find and replacement are equal
        // and no note is expected.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("replaced");
        // Each replacement is final and is not searched again, so the three "1"s become "11" once
        // each.
        QTest::newRow("1 to 11 doubles each once") << "1+21\n+1"
                                                   << "1"
                                                   << "11" << false << false << "11+211\n+11" << 3;
        QTest::newRow("abc to ABC in any case") << "abc+Abc\n+ABC"
                                                << "abc"
                                                << "ABC" << false << false << "ABC+ABC\n+ABC" << 3;
        QTest::newRow("match case") << "abc+Abc"
                                    << "abc"
                                    << "x" << true << false << "x+Abc" << 1;
        QTest::newRow("whole words") << "pi+pix+pi"
                                     << "pi"
                                     << "3" << false << true << "3+pix+3" << 2;
        QTest::newRow("equal texts do nothing") << "1+1"
                                                << "1"
                                                << "1" << false << false << "1+1" << -1;
        QTest::newRow("nothing found") << "1+1"
                                       << "7"
                                       << "8" << false << false << "1+1" << 0;
        QTest::newRow("Chinese") << "2 '单价\n+3 '单价"
                                 << "单价"
                                 << "价" << false << false << "2 '价\n+3 '价" << 2;
        // "𝟙" is a different character taking two UTF-16 units, not "1", so only the middle "1"
        // changes.
        QTest::newRow("beyond the basic plane") << "𝟙+1+𝟙"
                                                << "1"
                                                << "2" << false << false << "𝟙+2+𝟙" << 1;
        // Case is folded beyond ASCII, so "Été" matches "été".
        QTest::newRow("letters beyond ASCII in any case") << "Été+été"
                                                          << "été"
                                                          << "x" << false << false << "x+x" << 2;
    }

    // Replace All over the whole text: the result, the note, the reset of the result box and one
    // undo step.
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, result);
        QFETCH(int, replaced);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(text);
        // A result of "7" shows afterwards whether the document changed (reset to "0") or not
        // (kept).
        edtResult(w)->setText(QStringLiteral("7"));
        w.Command("mmiReplace")->trigger();
        SetUp(ReplaceDialog(w), find, replacement, matchCase, wholeWord);
        // The caret at the end shows that Replace All starts from the beginning anyway.
        retText(w)->moveCursor(QTextCursor::End);  // Replace All starts at the beginning whatever the caret
        QTest::mouseClick(btnReplaceAll(*ReplaceDialog(w)), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), result);
        QVERIFY(f.dialogs.asked.empty());  // no message box, found or not: the count is in the status bar
        if (replaced < 0)
            QVERIFY(FindNotice(w)->isHidden());  // nothing to do, nothing said
        else
            QCOMPARE(FindNotice(w)->text(), QStringLiteral("已替换 %1 处").arg(replaced));
        QCOMPARE(edtResult(w)->text(), result != text ? QStringLiteral("0") : QStringLiteral("7"));  // changed or not
        if (result != text) {
            // All replacements form one undo step.
            retText(w)->undo();  // one step
            QCOMPARE(retText(w)->toPlainText(), text);
        }
    }

    // Replace takes the selection a Find Next left, compared with the find text, and selects the next one.
    void replaceTakesAMatchingSelection() {
        // Replace acts only when the selection equals the find text under the current options;
        // otherwise it neither replaces nor searches.
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("Sin(1)+sin(2)"));
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        SetUp(dialog, QStringLiteral("sin"), QStringLiteral("cos"), false, false);

        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);  // nothing selected: nothing happens
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("Sin(1)+sin(2)"));
        // Positions 4 to 7 are "1)+", which is not "sin".
        Select(w, 4, 7);  // "1)+" does not match
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("Sin(1)+sin(2)"));

        retText(w)->moveCursor(QTextCursor::Start);
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(0, 3));
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);  // "Sin" equals "sin" without match case
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("cos(1)+sin(2)"));
        // "cos" is as long as "Sin", so the next "sin" keeps its place at 7 to 10.
        QCOMPARE(Selection(w), qMakePair(7, 10));  // the next one, ready for the next click

        chkMatchCase(*dialog)->setChecked(true);
        edtFindText(*dialog)->setText(QStringLiteral("SIN"));
        Select(w, 7, 10);  // "sin" differs from "SIN" with match case
        // With match case on, "sin" is not "SIN" and stays.
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("cos(1)+sin(2)"));
        QVERIFY(f.dialogs.asked.empty());
    }

    // Tab types into the document; Ctrl+Tab leaves it, and Tab then reaches the decimals and auto-copy boxes.
    void keyboardLeavesTheEditorAndReachesTheBoxes() {
        // The editor takes Tab as text, so only Ctrl+Tab moves the focus out of it.
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        w.show();
        // Key clicks need the window active to move the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        retText(w)->setFocus();
        QTest::keyClick(retText(w), Qt::Key_Tab);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("\t"));
        QTest::keyClick(retText(w), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!retText(w)->hasFocus());
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("\t"));
        bool decimals = false, autoCopy = false;
        // Tabs through at most twelve widgets, checking the decimals box or a child of it and the
        // auto-copy box; the limit keeps a broken chain from looping forever.
        for (int k = 0; k < 12 && !(decimals && autoCopy); ++k) {
            QWidget* focused = QApplication::focusWidget();
            decimals = decimals || focused == setXsws(w) || (focused && focused->parentWidget() == setXsws(w));
            autoCopy = autoCopy || focused == chkAutoCopy(w);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(decimals);
        QVERIFY(autoCopy);
    }

    // The Edit menu: the editor's own commands first, then the items it always had, with their captions and order;
    // shortcuts in the menu and in the tool buttons' hints.
    void editMenuAndShortcuts() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        // Finds the Edit menu by its caption and mnemonic "编辑(&E)".
        QMenu* edit = nullptr;
        for (QAction* menu : w.menuBar()->actions())
            if (menu->text() == QStringLiteral("编辑(&E)")) edit = menu->menu();
        QVERIFY(edit);
        QStringList items;
        // Each item is caption, tab and main shortcut, and a separator is "-", so one list
        // compares order, captions and shortcuts at once.
        for (QAction* item : edit->actions())
            items << (item->isSeparator() ? QStringLiteral("-")
                                          : item->text() + QLatin1Char('\t') + item->shortcut().toString());
        QCOMPARE(items, (QStringList{"撤销(&U)\tCtrl+Z", "重做(&Y)\tCtrl+Y", "-", "剪切(&X)\tCtrl+X", "删除\tDel",
                                     "复制(&C)\tCtrl+C", "粘贴(&V)\tCtrl+V", "-", "字体(&T)\t", "背景色(&B)\t", "-",
                                     "查找(&F)\tCtrl+F", "替换(&R)\tCtrl+H", "查找下一个(&N)\tF3",
                                     "查找上一个(&P)\tShift+F3", "-", "全选(&A)\t", "-", "清空(&D)\t",
                                     // the program's own switches after the specified items
                                     "-", "显示累计\t", "语法着色\t"}));
        // Redo answers to Ctrl+Y and also Ctrl+Shift+Z, the first being what the menu shows.
        QCOMPARE(w.Command("mmiRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        // The commands' tooltips show their shortcut in brackets.
        QCOMPARE(w.Command("mmiFind")->toolTip(), QStringLiteral("查找 (Ctrl+F)"));
        QCOMPARE(w.Command("mmiReplace")->toolTip(), QStringLiteral("替换 (Ctrl+H)"));
        QCOMPARE(w.Command("mmiCopy")->toolTip(), QStringLiteral("复制 (Ctrl+C)"));
        QCOMPARE(w.Command("mmiPaste")->toolTip(), QStringLiteral("粘贴 (Ctrl+V)"));
    }

    // Undo and redo follow the document's history; cut and delete need a selection in the box they act on.
    void undoRedoCutAndDeleteFollowTheEditor() {
        // Undo, redo, cut and delete start disabled and follow the editor's undo history and the
        // focused box's selection.
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        for (const char* name : {"mmiUndo", "mmiRedo", "mmiCut", "mmiDelete"})
            QVERIFY2(!w.Command(name)->isEnabled(), name);
        retText(w)->setFocus();
        // One EditDocument call is one undo step, so a single undo empties the document.
        EditDocument(w, QStringLiteral("12+34"));
        QVERIFY(w.Command("mmiUndo")->isEnabled());
        QVERIFY(!w.Command("mmiRedo")->isEnabled());
        w.Command("mmiUndo")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QString());
        QVERIFY(w.Command("mmiRedo")->isEnabled());
        w.Command("mmiRedo")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("12+34"));

        Select(w, 0, 3);
        QVERIFY(w.Command("mmiCut")->isEnabled());
        QVERIFY(w.Command("mmiDelete")->isEnabled());
        // Cut copies "12+" and removes it, and with nothing selected afterwards it is disabled
        // again.
        w.Command("mmiCut")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("34"));
        QCOMPARE(ReadClipboard(), QStringLiteral("12+"));
        QVERIFY(!w.Command("mmiCut")->isEnabled());
        Select(w, 1, 2);
        // Delete removes the "4" of "34" without touching the clipboard, which still holds "12+".
        w.Command("mmiDelete")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("3"));
        QCOMPARE(ReadClipboard(), QStringLiteral("12+"));

        edtResult(w)->setText(QStringLiteral("5.250"));
        edtResult(w)->setFocus();
        QVERIFY(!w.Command("mmiCut")->isEnabled());  // the result box has no selection
        // Start 1 with length 4 selects ".250" in "5.250"; Delete then acts on the result box and
        // not on the document.
        edtResult(w)->setSelection(1, 4);
        QVERIFY(w.Command("mmiDelete")->isEnabled());
        w.Command("mmiDelete")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("5"));
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("3"));
    }

    // Ctrl+F, Ctrl+H, F3, Shift+F3 and Escape, typed.
    void keyboardFindsWithoutTheDialog() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+12\n+1"));
        retText(w)->setFocus();
        // F3 before any search opens the find dialog rather than searching.
        QTest::keyClick(retText(w), Qt::Key_F3);  // no search yet: the find dialog opens
        TFindReplaceDialog* dialog = FindDialog(w);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(edtFindText(*dialog), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());

        QTest::keyClick(retText(w), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(edtFindText(*dialog), QStringLiteral("1"));
        // Return presses the dialog's default button, Find Next, which finds the first "1" from
        // the caret at the start.
        QTest::keyClick(edtFindText(*dialog), Qt::Key_Return);  // the default button
        QCOMPARE(Selection(w), qMakePair(0, 1));
        QTest::keyClick(edtFindText(*dialog), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Escape hands the focus back; waiting for the main window to be active lets the next key
        // clicks reach it.
        QVERIFY(w.isActiveWindow() || QTest::qWaitForWindowActive(&w));

        // F3 and Shift+F3 repeat the last search without the dialog; "1" stands at 0, 2 and 6 in
        // "1+12\n+1".
        QTest::keyClick(retText(w), Qt::Key_F3);
        QCOMPARE(Selection(w), qMakePair(2, 3));
        QTest::keyClick(retText(w), Qt::Key_F3);
        QCOMPARE(Selection(w), qMakePair(6, 7));
        QTest::keyClick(retText(w), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Selection(w), qMakePair(2, 3));
        QTest::keyClick(retText(w), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Selection(w), qMakePair(0, 1));
        QTest::keyClick(retText(w), Qt::Key_F3, Qt::ShiftModifier);  // on from the end
        QCOMPARE(Selection(w), qMakePair(6, 7));
        // Going backwards past the first match wraps to the last and shows "已从末尾开始查找".
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已从末尾开始查找"));
        QVERIFY(!dialog->isVisible());
        QVERIFY(f.dialogs.asked.empty());

        QTest::keyClick(retText(w), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(ReplaceDialog(w)->isVisible());
        // Ctrl+H takes the selected "1" as the replace dialog's find text.
        QCOMPARE(edtFindText(*ReplaceDialog(w))->text(), QStringLiteral("1"));  // the selection
        QTest::keyClick(edtFindText(*ReplaceDialog(w)), Qt::Key_Escape);
        QVERIFY(!ReplaceDialog(w)->isVisible());
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+12\n+1"));
    }

    // "向上" walks towards the start and on from the end once more.
    void findUpwards() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("ab ab ab"));
        // Starting from the middle "ab" at 3 to 5, upward search goes first to 0, then wraps to 6.
        Select(w, 3, 5);
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        radUp(*dialog)->setChecked(true);
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(0, 2));
        QVERIFY(FindNotice(w)->isHidden());
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(6, 8));
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已从末尾开始查找"));
        // A text found nowhere brings the message and leaves the last found selection.
        edtFindText(*dialog)->setText(QStringLiteral("x"));
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(f.dialogs.messages(), QStringList{"找不到[x]."});
        QCOMPARE(Selection(w), qMakePair(6, 8));
    }

    // The find field's list holds the last ten searches, the latest first, each once.
    void theFindFieldRemembersTenSearches() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11"));
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        QVERIFY(drpFindText(*dialog)->isEditable());
        // Searches "0" to "11", twelve in all, so the two oldest drop out of the ten-entry list.
        for (int k = 0; k <= 11; ++k) {
            edtFindText(*dialog)->setText(QString::number(k));
            QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        }
        // Searching "5" again moves it to the front instead of adding it twice.
        edtFindText(*dialog)->setText(QStringLiteral("5"));
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QStringList remembered;
        for (int k = 0; k < drpFindText(*dialog)->count(); ++k) remembered << drpFindText(*dialog)->itemText(k);
        // Latest first: "5", then "11" down to "2" with the earlier "5" gone; "0" and "1" were
        // pushed out.
        QCOMPARE(remembered, (QStringList{"5", "11", "10", "9", "8", "7", "6", "4", "3", "2"}));
        QCOMPARE(edtFindText(*dialog)->text(), QStringLiteral("5"));
        drpFindText(*dialog)->setCurrentIndex(3);
        // FindText follows the combo's current entry, here the fourth, "9".
        QCOMPARE(dialog->FindText(), QStringLiteral("9"));
    }

    // The search's own table of simple case folding agrees with Qt's for every character both know.
    void caseFoldingAgreesWithQt() {
        QStringList differ;
        // Checks every code point except the surrogate range and those Qt's tables leave
        // unassigned; differing ones are listed in hex so a failure names them.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (QChar::unicodeVersion(c) == QChar::Unicode_Unassigned) continue;  // newer than Qt's tables
            if (FoldCase(c) != QChar::toCaseFolded(c)) differ << QString::number(c, 16);
        }
        QCOMPARE(differ, QStringList());
    }

    void letterCaseIsFoldedBeyondAscii() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // In "x=ÉTÉ+été+ΣΟΦΟΣ", "ÉTÉ" is at 2, "été" at 6 and the Greek word at 10, one unit per
        // letter.
        retText(w)->setPlainText(QStringLiteral("x=ÉTÉ+été+ΣΟΦΟΣ"));
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        SetUp(dialog, QStringLiteral("été"), QString(), false, false);
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(2, 5));
        chkMatchCase(*dialog)->setChecked(true);
        // The search continues after the current match, and with match case on, "ÉTÉ" no longer
        // matches, so it moves to "été".
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(6, 9));
        // SetUp clears match case again, so the lower-case Greek finds the capitals.
        SetUp(dialog, QStringLiteral("σοφος"), QString(), false, false);
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(10, 15));
    }

    // Every occurrence is highlighted and counted while a dialog is open, over a light or dark document and under
    // every shipped skin; closing the dialog takes both away.
    void occurrencesAreHighlightedAndCounted_data() {
        // Each row is a palette and a skin file; an empty skin keeps the default look.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << false << QString();
        QTest::newRow("dark palette") << true << QString();
        // NUMLET_SOURCE_DIR comes from the build, so the shipped skins are read from the source
        // tree.
        const QDir shipped(QStringLiteral(NUMLET_SOURCE_DIR "/assets/skins"));
        const QStringList skins = shipped.entryList({QStringLiteral("*.skn")}, QDir::Files);
        QVERIFY(skins.size() >= 4);
        for (const QString& skin : skins) QTest::newRow(qPrintable(skin)) << false << shipped.filePath(skin);
    }

    // The skin is activated before the window opens, and the guard clears the application's style
    // sheet when the test ends, pass or fail, after the inner block has destroyed the window.
    void occurrencesAreHighlightedAndCounted() {
        QFETCH(bool, dark);
        QFETCH(QString, skin);
        TSkinData skinData;
        if (!skin.isEmpty()) {
            skinData.SetSkinFile(skin);
            skinData.SetActive(true);
        }
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        {
            TMainWindowFixture f;
            numlet::TfrmMain& w = f.OpenShown();
            if (dark) {
                QPalette palette = retText(w)->palette();
                palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
                palette.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
                retText(w)->setPalette(palette);
            }
            // Matches of "mm" lie at 0, 6, 9 ("MM" with case ignored) and 13; "mmm" holds one
            // match, since matches do not overlap.
            retText(w)->setPlainText(QStringLiteral("mm+1\n+mm+MM\n'mmm"));
            w.Command("mmiFind")->trigger();
            TFindReplaceDialog* dialog = FindDialog(w);
            edtFindText(*dialog)->setText(QStringLiteral("mm"));
            QTRY_COMPARE(MatchCount(w)->text(), QStringLiteral("共 4 处"));
            QVERIFY(MatchCount(w)->isVisible());
            TFindReplaceHighlight* highlight = w.findChild<TFindReplaceHighlight*>();
            QVERIFY(highlight);
            QCOMPARE(highlight->Matches(), (std::vector<std::pair<int, int>>{{0, 2}, {6, 8}, {9, 11}, {13, 15}}));

            // The first occurrence's background carries the highlight (the palette's selection colour blended into
            // the background), the text beside it does not.
            const QImage image = retText(w)->viewport()->grab().toImage();
            // The caret rectangles at 0, 2 and 3 bound the first match and the "+" after it in
            // pixels.
            QTextCursor at(retText(w)->document());
            at.setPosition(0);
            const QRect first = retText(w)->cursorRect(at);
            at.setPosition(2);
            const QRect afterIt = retText(w)->cursorRect(at);
            const QColor base = retText(w)->palette().color(QPalette::Base);
            const QColor marked = TFindReplaceHighlight::MatchColor(retText(w)->palette());
            QVERIFY(marked != base);
            // Counts pixels of exactly the highlight colour in a column range over the first
            // line's height.
            auto highlighted = [&](int left, int right) {
                int count = 0;
                for (int x = left; x < right; ++x)
                    for (int y = first.top(); y <= first.bottom(); ++y)
                        if (image.pixelColor(x, y) == marked) ++count;
                return count;
            };
            // Starting one pixel in keeps the caret's column out of the count; more than ten
            // pixels rule out stray matches.
            QVERIFY2(highlighted(first.left() + 1, afterIt.left()) > 10, dark ? "dark" : "light");
            at.setPosition(3);
            // The "+" after the match must have no highlight pixels at all.
            QCOMPARE(highlighted(afterIt.left() + 2, retText(w)->cursorRect(at).left()), 0);

            chkMatchCase(*dialog)->setChecked(true);
            // Match case drops "MM", leaving 3.
            QTRY_COMPARE(MatchCount(w)->text(), QStringLiteral("共 3 处"));
            EditDocument(w, QStringLiteral("mm"));  // the document changes under an open dialog
            // The count follows an edit made while the dialog is open, here down to one.
            QTRY_COMPARE(MatchCount(w)->text(), QStringLiteral("共 1 处"));
            dialog->hide();
            // Hiding the dialog hides the count and clears the matches.
            QVERIFY(MatchCount(w)->isHidden());
            QVERIFY(highlight->Matches().empty());
        }
    }

    // Every occurrence in view gets the highlight, the first line's too (above it lies the document's margin), also
    // where the case or the accents' case differ.
    void everyOccurrenceInViewIsHighlighted_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("count");
        // "t" case-insensitively: one each in "Été", "été" and "ÉTÉ" and two in "tout", five in
        // all; "café" has none.
        QTest::newRow("a letter") << "t" << 5;
        QTest::newRow("accented, case ignored") << "été" << 3;
    }
    void everyOccurrenceInViewIsHighlighted() {
        QFETCH(QString, find);
        QFETCH(int, count);
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1 'Été\n+2 'été café\n+3 'ÉTÉ\n+4 'tout"));
        w.Command("mmiFind")->trigger();
        edtFindText(*FindDialog(w))->setText(find);
        QTRY_COMPARE(MatchCount(w)->text(), QStringLiteral("共 %1 处").arg(count));
        const auto matches = w.findChild<TFindReplaceHighlight*>()->Matches();
        QCOMPARE(int(matches.size()), count);
        const QImage image = retText(w)->viewport()->grab().toImage();
        QTextCursor at(retText(w)->document());
        // Each match is checked between its own caret positions, the first line included.
        for (const auto& [start, end] : matches) {
            at.setPosition(start);
            const QRect from = retText(w)->cursorRect(at);
            at.setPosition(end);
            const int to = retText(w)->cursorRect(at).left();
            const QColor marked = TFindReplaceHighlight::MatchColor(retText(w)->palette());
            int highlighted = 0;  // pixels of the highlight's background, between or under the letters
            for (int x = from.left() + 1; x < to; ++x)
                for (int y = from.top(); y <= from.bottom(); ++y)
                    if (image.pixelColor(x, y) == marked) ++highlighted;
            QVERIFY2(highlighted > 10, qPrintable(QStringLiteral("the occurrence at %1").arg(start)));
        }
    }

    // The find notes belong to the last search: a new find text or option takes them away.
    void aNewSearchTakesTheNoteAway() {
        // "1+1" with the caret at the end: the first Find Next wraps to 0 and shows the note.
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+1"));
        retText(w)->moveCursor(QTextCursor::End);
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        SetUp(dialog, QStringLiteral("1"), QString(), false, false);
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已从头开始查找"));
        // Typing changes the find text to "1+", a new search, so the note goes away.
        QTest::keyClicks(edtFindText(*dialog), QStringLiteral("+"));
        QVERIFY(FindNotice(w)->isHidden());
        // After the selection at 0 to 1 no "1+" follows, so the search wraps to 0 and the note
        // comes back.
        QTest::mouseClick(btnFindNext(*dialog), Qt::LeftButton);  // "1+" at 0 again: on from the start
        QVERIFY(FindNotice(w)->isVisible());
        chkMatchCase(*dialog)->setChecked(true);
        QVERIFY(FindNotice(w)->isHidden());
    }

    // A find text that is nowhere is quoted in its message shortened, its start and end kept, so the box stays
    // small however long the text.
    void aLongFindTextIsShortenedInItsMessage() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+2"));
        w.Command("mmiFind")->trigger();
        // A text of 30002 characters with distinct first and last characters, so both ends can be
        // seen in the message.
        const QString pattern = QStringLiteral("起") + QString(30000, QLatin1Char('x')) + QStringLiteral("止");
        edtFindText(*FindDialog(w))->setText(pattern);
        QCOMPARE(edtFindText(*FindDialog(w))->text(), pattern);
        QTest::mouseClick(btnFindNext(*FindDialog(w)), Qt::LeftButton);
        const QStringList messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        const QString& text = messages.front();
        QVERIFY2(text.startsWith(QStringLiteral("找不到[起xxx")) && text.endsWith(QStringLiteral("xxx止].")),
                 qPrintable(text.left(80)));
        QVERIFY(text.contains(QStringLiteral("…")));
        // The message quotes the text shortened with an ellipsis and stays under 60 characters.
        QVERIFY(text.size() < 60);
        QCOMPARE(edtFindText(*FindDialog(w))->text(), pattern);  // the search itself keeps the whole text
    }

    // 替换 replaces the current occurrence and selects the next, one click each, on from the start at the end.
    void replaceWalksThroughTheOccurrences() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("a+a+a"));
        // Positions 2 to 3 select the middle "a", which becomes the find text.
        Select(w, 2, 3);
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        QCOMPARE(dialog->FindText(), QStringLiteral("a"));
        edtReplaceText(*dialog)->setText(QStringLiteral("bb"));
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("a+bb+a"));
        // "bb" makes the text one unit longer, so the last "a" is at 5.
        QCOMPARE(Selection(w), qMakePair(5, 6));
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("a+bb+bb"));
        // After the end, Replace wraps to the first "a" and shows the note.
        QCOMPARE(Selection(w), qMakePair(0, 1));  // on from the start
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已从头开始查找"));
        QTest::mouseClick(btnReplace(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("bb+bb+bb"));
        // With no occurrence left, the caret stands after the replaced "bb", at 2, with nothing
        // selected.
        QCOMPARE(Selection(w), qMakePair(2, 2));  // the last one: the caret after it
        QVERIFY(f.dialogs.asked.empty());
    }

    // "仅在选定内容中" limits Replace All to the selection, which then holds the replaced text; one undo step.
    void replaceAllWithinTheSelection() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+1\n+1+1\n+1"));
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        SetUp(dialog, QStringLiteral("1"), QStringLiteral("22"), false, false);
        chkInSelection(*dialog)->setChecked(true);
        // In "1+1\n+1+1\n+1", positions 2 to 8 hold three "1"s; the ones at 0 and 10 lie outside.
        Select(w, 2, 8);  // "1\n+1+1"
        QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+22\n+22+22\n+1"));
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已替换 3 处"));
        // Each "1" becomes two units, so the selection grows by three, from 8 to 11, and still
        // holds the replaced text.
        QCOMPARE(Selection(w), qMakePair(2, 11));
        retText(w)->undo();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+1\n+1+1\n+1"));
        // With only a caret, in-selection Replace All has nothing to search and reports 0.
        retText(w)->moveCursor(QTextCursor::End);  // nothing selected: nothing inside it
        QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已替换 0 处"));
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+1\n+1+1\n+1"));
    }

    // A long document is searched on a worker: the replacements arrive once it is done, as one undo step, with
    // positions counted in UTF-16 units past characters that take two; an edit meanwhile drops the result.
    void replaceAllInALongDocumentRunsOnAWorker() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        // Each line is two units for "𐐀", then "1", "+", 250 "x" and a break, 255 units; 1100
        // lines give 280500 units and 1100 matches.
        const QString line = QStringLiteral("𐐀1+") + QString(250, QLatin1Char('x')) + QLatin1Char('\n');
        const QString text = line.repeated(1100);
        retText(w)->setPlainText(text);
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        SetUp(dialog, QStringLiteral("1"), QStringLiteral("22"), false, false);
        auto* work = w.findChild<TBackgroundWork*>(QStringLiteral("ReplaceAllWork"));
        QVERIFY(work);
        // The spy counts Finished, so the test can wait for each run of the worker.
        QSignalSpy finished(work, &TBackgroundWork::Finished);

        QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
        QVERIFY(work->IsBusy());
        // The replacements arrive only after the worker finishes; the expected text comes from
        // QString::replace over the same string.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(FindNotice(w)->text(), QStringLiteral("已替换 1100 处"));
        QCOMPARE(retText(w)->toPlainText(), QString(text).replace(QStringLiteral("1"), QStringLiteral("22")));
        retText(w)->undo();
        QCOMPARE(retText(w)->toPlainText(), text);

        // Clearing the note lets the test see that a dropped result says nothing.
        FindNotice(w)->clear();
        QTest::mouseClick(btnReplaceAll(*dialog), Qt::LeftButton);
        QVERIFY(work->IsBusy());
        retText(w)->moveCursor(QTextCursor::Start);
        // Editing while the worker is busy makes its result stale; when it finishes, only the "3+"
        // edit is in the text and no note appears.
        retText(w)->insertPlainText(QStringLiteral("3+"));  // before the worker's result can be delivered
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("3+") + text);
        QCOMPARE(FindNotice(w)->text(), QString());
    }

    // The Edit menu opened with the keyboard acts on the box that had the focus, with its selection.
    void keyboardMenuActsOnTheResultBox() {
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.OpenShown();
        edtResult(w)->setText(QStringLiteral("88"));
        // Selects the last "8" of "88" with the keyboard, so the result box holds both the focus
        // and a selection.
        QTest::mouseClick(edtResult(w), Qt::LeftButton);
        QTest::keyClick(edtResult(w), Qt::Key_End);
        QTest::keyClick(edtResult(w), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(edtResult(w)->selectedText(), QStringLiteral("8"));
        CopyToClipboard(QStringLiteral("before"));
        // Alt+E opens the Edit menu, the item's mnemonic key runs it, and the popups are awaited
        // since they open and close through the event loop.
        const auto throughTheMenu = [&](Qt::Key item) {
            QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), item);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        };
        throughTheMenu(Qt::Key_C);
        QCOMPARE(ReadClipboard(), QStringLiteral("8"));

        edtResult(w)->setText(QStringLiteral("0"));
        // With all of "0" selected, pasting "77" replaces it in the result box, which had the
        // focus before the menu opened.
        edtResult(w)->selectAll();
        CopyToClipboard(QStringLiteral("77"));
        throughTheMenu(Qt::Key_V);
        QCOMPARE(edtResult(w)->text(), QStringLiteral("77"));
    }
};

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TEditWindowTest)
#include "edit_window_test.moc"
