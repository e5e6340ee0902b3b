// The Edit menu of the Numlet window: copy and paste by focus, font, background colour, select all, clear,
// and the find and replace dialogs.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/Clipboard.h"
#include "full/DocumentEdit.h"
#include "full/FindReplaceDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

namespace {

void Select(TfrmMain& w, int start, int end) {
    QTextCursor cursor = retText(w)->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    retText(w)->setTextCursor(cursor);
}

// The document's selection as [start, end).
QPair<int, int> Selection(const TfrmMain& w) {
    const QTextCursor cursor = retText(w)->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

TFindReplaceDialog* FindDialog(const TfrmMain& w) {
    return w.findChild<TFindReplaceDialog*>(QStringLiteral("FindDialog"));
}

TFindReplaceDialog* ReplaceDialog(const TfrmMain& w) {
    return w.findChild<TFindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
}

void SetUp(TFindReplaceDialog* dialog, const QString& find, const QString& replace, bool matchCase, bool wholeWord) {
    dialog->edtFindText->setText(find);
    if (dialog->edtReplaceText) dialog->edtReplaceText->setText(replace);
    dialog->chkMatchCase->setChecked(matchCase);
    dialog->chkWholeWord->setChecked(wholeWord);
}

}  // namespace

class TEditWindowTest : public QObject {
    Q_OBJECT

private slots:
    void copyTakesTheFocusedBox() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("1+2 '零件\n+3"));
        edtResult(w)->setText(QStringLiteral("6.000"));

        CopyToClipboard(QStringLiteral("before"));
        setXsws(w)->setFocus();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("before"));  // focus elsewhere: nothing

        retText(w)->setFocus();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("1+2 '零件\n+3"));  // no selection: the whole text, comments too
        Select(w, 2, 9);
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("2 '零件\n+"));

        edtResult(w)->setFocus();
        edtResult(w)->deselect();
        w.Command("mmiCopy")->trigger();
        QCOMPARE(ReadClipboard(), QStringLiteral("6.000"));
        edtResult(w)->setSelection(2, 3);
        w.ToolButton("mmiCopy")->click();
        QCOMPARE(ReadClipboard(), QStringLiteral("000"));
        QVERIFY(f.dialogs.asked.empty());
    }

    void pasteReplacesTheSelectionOfTheFocusedBox() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("100+200"));
        edtResult(w)->setText(QStringLiteral("12"));

        CopyToClipboard(QStringLiteral("5"));
        setXsws(w)->setFocus();
        w.Command("mmiPaste")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("100+200"));
        QCOMPARE(edtResult(w)->text(), QStringLiteral("12"));

        retText(w)->setFocus();
        Select(w, 4, 7);
        CopyToClipboard(QStringLiteral("3*4\n+5"));
        w.Command("mmiPaste")->trigger();
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("100+3*4\n+5"));
        QCOMPARE(Selection(w), qMakePair(10, 10));            // the caret right after the inserted text
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));  // the document changed
        QVERIFY(w.Command("mmiSave")->isEnabled());

        CopyToClipboard(QString());
        Select(w, 0, 4);
        w.Command("mmiPaste")->trigger();  // an empty clipboard still deletes the selection
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("3*4\n+5"));

        edtResult(w)->setText(QStringLiteral("123"));
        edtResult(w)->setFocus();
        edtResult(w)->setSelection(1, 1);
        CopyToClipboard(QStringLiteral("99"));
        w.Command("mmiPaste")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("1993"));
        QCOMPARE(edtResult(w)->cursorPosition(), 3);
    }

    void fontAndBackgroundColourDialogs() {
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        const QFont before = retText(w)->font();
        w.Command("mmiFont")->trigger();  // cancelled
        QCOMPARE(retText(w)->font(), before);
        QCOMPARE(f.dialogs.asked.back().kind, QStringLiteral("font"));
        QCOMPARE(f.dialogs.asked.back().text, before.toString());  // preset with the document's font and colour
        QCOMPARE(f.dialogs.asked.back().start, QStringLiteral("#000080"));

        QFont chosen(QStringLiteral("DejaVu Serif"), 20);
        chosen.setItalic(true);
        f.dialogs.fontAnswers.push_back(chosen);
        f.dialogs.fontColorAnswers.push_back(QColor(0x80, 0x00, 0x40));
        w.Command("mmiFont")->trigger();
        QCOMPARE(retText(w)->font(), chosen);
        QCOMPARE(retText(w)->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x40));

        const QColor base = retText(w)->palette().color(QPalette::Base);
        w.Command("mmiBgColor")->trigger();  // cancelled
        QCOMPARE(retText(w)->palette().color(QPalette::Base), base);
        QCOMPARE(f.dialogs.asked.back().text, base.name());
        f.dialogs.colorAnswers.push_back(QColor(0x11, 0x22, 0x33));
        w.Command("mmiBgColor")->trigger();
        QCOMPARE(retText(w)->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));

        QVERIFY(w.close());
        QCOMPARE(f.SettingValue("BgColor"), QStringLiteral("112233"));
        QCOMPARE(f.SettingValue("FontSize"), QStringLiteral("20"));
        QCOMPARE(f.SettingValue("FontStyle"), QStringLiteral("2"));
        QCOMPARE(f.SettingValue("FontColor"), QStringLiteral("800040"));
    }

    void selectAllLeavesTheScopeAlone() {
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        retText(w)->setPlainText(QStringLiteral("1\n+2"));
        w.Command("mmiSelectAll")->trigger();
        QCOMPARE(Selection(w), qMakePair(0, 4));
        QCOMPARE(w.CalcScope(), 0);
        QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
    }

    void clearAsksOnlyWhenThereIsText() {
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        w.Command("mmiClear")->trigger();
        QVERIFY(f.dialogs.asked.empty());

        retText(w)->setPlainText(QStringLiteral("1+2"));
        w.Command("mmiCalculate")->trigger();
        QCOMPARE(edtResult(w)->text(), QStringLiteral("3.000"));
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
        w.ToolButton("mmiClear")->click();
        QCOMPARE(retText(w)->toPlainText(), QString());
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        retText(w)->undo();  // one edit the user can take back
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("1+2"));
    }

    void findDialogOpensAtTheStartWithItsTexts() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("12+12"));
        Select(w, 2, 4);
        w.Command("mmiFind")->trigger();
        TFindReplaceDialog* dialog = FindDialog(w);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(Selection(w), qMakePair(0, 0));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查找"));
        QCOMPARE(dialog->focusWidget(), dialog->edtFindText);
        QVERIFY(!dialog->edtReplaceText);
        QCOMPARE(dialog->btnFindNext->text(), QStringLiteral("查找下一个(&F)"));
        QCOMPARE(dialog->btnCancel->text(), QStringLiteral("取消"));
        QVERIFY(!dialog->btnFindNext->isEnabled());  // nothing to find yet
        dialog->edtFindText->setText(QStringLiteral("12"));
        QVERIFY(dialog->btnFindNext->isEnabled());
        dialog->chkWholeWord->setChecked(true);
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());

        w.ToolButton("mmiFind")->click();  // texts and options kept within the run
        QCOMPARE(dialog->edtFindText->text(), QStringLiteral("12"));
        QVERIFY(dialog->chkWholeWord->isChecked());
        QCOMPARE(dialog->edtFindText->selectedText(), QStringLiteral("12"));
    }

    void replaceDialogControls() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("替换"));
        QCOMPARE(dialog->focusWidget(), dialog->edtFindText);
        QWidget* next = dialog->edtFindText->nextInFocusChain();  // where Tab leads
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        QCOMPARE(next, dialog->edtReplaceText);
        QStringList captions;
        for (QPushButton* button : {dialog->btnFindNext, dialog->btnReplace, dialog->btnReplaceAll, dialog->btnCancel})
            captions << button->text();
        QCOMPARE(captions, (QStringList{"查找下一个(&F)", "替换(&R)", "全部替换(&A)", "取消"}));
        QVERIFY(FindDialog(w)->isHidden());
    }

    // Repeated Find Next walks from the start to the end and then reports, leaving the last one selected.
    void findNextWalksToTheEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("every occurrence") << "1+12\n+1"
                                          << "1" << false << false << QList<int>{0, 2, 6};
        QTest::newRow("whole words only") << "1+12\n+1"
                                          << "1" << false << true << QList<int>{0, 6};
        QTest::newRow("case ignored") << "Sin(1)+sin(2)"
                                      << "SIN" << false << false << QList<int>{0, 7};
        QTest::newRow("case kept") << "Sin(1)+sin(2)"
                                   << "sin" << true << false << QList<int>{7};
        QTest::newRow("Chinese comment") << "5 '单价\n+6 '单价"
                                         << "单价" << false << false << QList<int>{3, 10};
        QTest::newRow("not there") << "1+2"
                                   << "9" << false << false << QList<int>{};
    }

    void findNextWalksToTheEnd() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<int>, starts);
        for (const char* command : {"mmiFind", "mmiReplace"}) {
            TMainWindowFixture f;
            TfrmMain& w = f.OpenShown();
            retText(w)->setPlainText(text);
            retText(w)->moveCursor(QTextCursor::End);
            w.Command(command)->trigger();
            TFindReplaceDialog* dialog = std::string(command) == "mmiFind" ? FindDialog(w) : ReplaceDialog(w);
            SetUp(dialog, find, QStringLiteral("x"), matchCase, wholeWord);
            for (const int start : starts) {
                QTest::mouseClick(dialog->btnFindNext, Qt::LeftButton);
                QCOMPARE(Selection(w), qMakePair(start, start + static_cast<int>(find.size())));
            }
            QVERIFY(f.dialogs.asked.empty());
            const auto last = Selection(w);
            QTest::mouseClick(dialog->btnFindNext, Qt::LeftButton);
            QCOMPARE(f.dialogs.messages(), QStringList{"找不到[" + find + "]."});
            QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Information);
            QCOMPARE(f.dialogs.asked[0].title, QStringLiteral("Numlet"));
            QCOMPARE(Selection(w), last);  // no wrap, the selection stays
            QCOMPARE(retText(w)->toPlainText(), text);
            QCOMPARE(w.CalcScope(), 0);  // the search does not change the calculation scope
            QCOMPARE(pnlCalcTypeLabel(w)->text(), QStringLiteral("[全文]"));
        }
    }

    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("result");
        QTest::newRow("1 to 11 doubles each once") << "1+21\n+1"
                                                   << "1"
                                                   << "11" << false << false << "11+211\n+11";
        QTest::newRow("abc to ABC in any case") << "abc+Abc\n+ABC"
                                                << "abc"
                                                << "ABC" << false << false << "ABC+ABC\n+ABC";
        QTest::newRow("match case") << "abc+Abc"
                                    << "abc"
                                    << "x" << true << false << "x+Abc";
        QTest::newRow("whole words") << "pi+pix+pi"
                                     << "pi"
                                     << "3" << false << true << "3+pix+3";
        QTest::newRow("equal texts do nothing") << "1+1"
                                                << "1"
                                                << "1" << false << false << "1+1";
        QTest::newRow("nothing found") << "1+1"
                                       << "7"
                                       << "8" << false << false << "1+1";
        QTest::newRow("Chinese") << "2 '单价\n+3 '单价"
                                 << "单价"
                                 << "价" << false << false << "2 '价\n+3 '价";
        QTest::newRow("beyond the basic plane") << "𝟙+1+𝟙"
                                                << "1"
                                                << "2" << false << false << "𝟙+2+𝟙";
    }

    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, result);
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(text);
        edtResult(w)->setText(QStringLiteral("7"));
        w.Command("mmiReplace")->trigger();
        SetUp(ReplaceDialog(w), find, replacement, matchCase, wholeWord);
        retText(w)->moveCursor(QTextCursor::End);  // Replace All starts at the beginning whatever the caret
        QTest::mouseClick(ReplaceDialog(w)->btnReplaceAll, Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), result);
        QVERIFY(f.dialogs.asked.empty());  // no message, found or not
        QCOMPARE(edtResult(w)->text(), result != text ? QStringLiteral("0") : QStringLiteral("7"));  // changed or not
        if (result != text) {
            retText(w)->undo();  // one step
            QCOMPARE(retText(w)->toPlainText(), text);
        }
    }

    // Replace takes the selection a Find Next left, compared with the find text; it does not search.
    void replaceTakesAMatchingSelection() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(QStringLiteral("Sin(1)+sin(2)"));
        w.Command("mmiReplace")->trigger();
        TFindReplaceDialog* dialog = ReplaceDialog(w);
        SetUp(dialog, QStringLiteral("sin"), QStringLiteral("cos"), false, false);

        QTest::mouseClick(dialog->btnReplace, Qt::LeftButton);  // nothing selected: nothing happens
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("Sin(1)+sin(2)"));
        Select(w, 4, 7);  // "1)+" does not match
        QTest::mouseClick(dialog->btnReplace, Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("Sin(1)+sin(2)"));

        retText(w)->moveCursor(QTextCursor::Start);
        QTest::mouseClick(dialog->btnFindNext, Qt::LeftButton);
        QCOMPARE(Selection(w), qMakePair(0, 3));
        QTest::mouseClick(dialog->btnReplace, Qt::LeftButton);  // "Sin" equals "sin" without match case
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("cos(1)+sin(2)"));
        QCOMPARE(Selection(w), qMakePair(3, 3));

        dialog->chkMatchCase->setChecked(true);
        dialog->edtFindText->setText(QStringLiteral("SIN"));
        Select(w, 7, 10);  // "sin" differs from "SIN" with match case
        QTest::mouseClick(dialog->btnReplace, Qt::LeftButton);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("cos(1)+sin(2)"));
        QVERIFY(f.dialogs.asked.empty());
    }

    // Tab types into the document; Ctrl+Tab leaves it, and Tab then reaches the decimals and auto-copy boxes.
    void keyboardLeavesTheEditorAndReachesTheBoxes() {
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        retText(w)->setFocus();
        QTest::keyClick(retText(w), Qt::Key_Tab);
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("\t"));
        QTest::keyClick(retText(w), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!retText(w)->hasFocus());
        QCOMPARE(retText(w)->toPlainText(), QStringLiteral("\t"));
        bool decimals = false, autoCopy = false;
        for (int k = 0; k < 12 && !(decimals && autoCopy); ++k) {
            QWidget* focused = QApplication::focusWidget();
            decimals = decimals || focused == setXsws(w) || (focused && focused->parentWidget() == setXsws(w));
            autoCopy = autoCopy || focused == chkAutoCopy(w);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(decimals);
        QVERIFY(autoCopy);
    }
};

QTEST_MAIN(TEditWindowTest)
#include "edit_window_test.moc"
