// The controls of NumletS's window, found by their design names.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "common/gui/ClickLabel.h"
#include "simple/U_MainS.h"
#include "tests/support/WindowParts.h"

// Each accessor fetches the window's child with this object name and type through PartOf, so a
// control renamed or retyped in the window's design shows up in these lookups.
inline QLineEdit* edtExpression(const numlets::TfrmMain& w) { return PartOf<QLineEdit>(w, "edtExpression"); }
inline QLineEdit* edtResult(const numlets::TfrmMain& w) { return PartOf<QLineEdit>(w, "edtResult"); }
inline QPushButton* btnCalc(const numlets::TfrmMain& w) { return PartOf<QPushButton>(w, "btnCalc"); }
// The spin box for the number of decimals in a result; the calculation tests set it to 0, 2 and 8.
inline QSpinBox* setXsws(const numlets::TfrmMain& w) { return PartOf<QSpinBox>(w, "setXsws"); }
inline QPushButton* btnFont(const numlets::TfrmMain& w) { return PartOf<QPushButton>(w, "btnFont"); }
inline QPushButton* btnSaveas(const numlets::TfrmMain& w) { return PartOf<QPushButton>(w, "btnSaveas"); }
inline QPushButton* btnClear(const numlets::TfrmMain& w) { return PartOf<QPushButton>(w, "btnClear"); }
// The history list, one text block per history line; toPlainText joins the blocks with "\n".
inline QPlainTextEdit* memHistory(const numlets::TfrmMain& w) { return PartOf<QPlainTextEdit>(w, "memHistory"); }
// When ticked, a successful calculation empties the expression box and puts "0" in the result box.
inline QCheckBox* chkClearInputAndResult(const numlets::TfrmMain& w) {
    return PartOf<QCheckBox>(w, "chkClearInputAndResult");
}
// AutoAdd and AutoCopy start ticked: a calculation adds a history line and copies its result
// unless they are unticked.
inline QCheckBox* chkAutoAdd(const numlets::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkAutoAdd"); }
inline QCheckBox* chkAutoCopy(const numlets::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkAutoCopy"); }
inline QCheckBox* chkFiltrateComma(const numlets::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkFiltrateComma"); }
inline QCheckBox* chkKeepSpace(const numlets::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkKeepSpace"); }
// The option that keeps the history in a file beside the settings between runs; it starts
// unticked.
inline QCheckBox* chkKeepHistory(const numlets::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkKeepHistory"); }
// The pnl labels are caption panels: a left click on one toggles its partner check box, as
// captionPanelClickTogglesItsCheckBox checks for five of them.
inline TClickLabel* pnlClearInputAndResult(const numlets::TfrmMain& w) {
    return PartOf<TClickLabel>(w, "pnlClearInputAndResult");
}
inline TClickLabel* pnlAutoAddLabel(const numlets::TfrmMain& w) { return PartOf<TClickLabel>(w, "pnlAutoAddLabel"); }
inline TClickLabel* pnlAutoCopyLabel(const numlets::TfrmMain& w) { return PartOf<TClickLabel>(w, "pnlAutoCopyLabel"); }
inline TClickLabel* pnlFiltrateCommaLabel(const numlets::TfrmMain& w) {
    return PartOf<TClickLabel>(w, "pnlFiltrateCommaLabel");
}
inline TClickLabel* pnlKeepSpace(const numlets::TfrmMain& w) { return PartOf<TClickLabel>(w, "pnlKeepSpace"); }
// Partner of chkKeepHistory; it is not among the pairs whose click the tests check.
inline TClickLabel* pnlKeepHistory(const numlets::TfrmMain& w) { return PartOf<TClickLabel>(w, "pnlKeepHistory"); }
