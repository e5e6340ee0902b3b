// The parts of Numlet's main window, found by their design names, for tests and benchmarks that look inside.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolBar>

#include "common/gui/ClickLabel.h"
#include "full/DocumentEdit.h"
#include "full/ErrorMarks.h"
#include "full/LiveResult.h"
#include "full/TotalsMargin.h"
#include "full/U_Main.h"

// The child of that type and name; a missing one ends the test run, since every later step would fail on it.
template <class Part>
Part* PartOf(const numlet::TfrmMain& window, const char* name) {
    Part* part = window.findChild<Part*>(QLatin1String(name));
    if (!part) qFatal("the main window has no %s", name);
    return part;
}

inline TDocumentEdit* retText(const numlet::TfrmMain& w) { return PartOf<TDocumentEdit>(w, "retText"); }
inline QLineEdit* edtResult(const numlet::TfrmMain& w) { return PartOf<QLineEdit>(w, "edtResult"); }
inline QSpinBox* setXsws(const numlet::TfrmMain& w) { return PartOf<QSpinBox>(w, "setXsws"); }
inline QCheckBox* chkAutoCopy(const numlet::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkAutoCopy"); }
inline TClickLabel* pnlAutoCopyLabel(const numlet::TfrmMain& w) { return PartOf<TClickLabel>(w, "pnlAutoCopyLabel"); }
inline QLabel* pnlCalcTypeLabel(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "pnlCalcTypeLabel"); }
inline QLabel* pnlRowColumnLabel(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "pnlRowColumnLabel"); }
inline QLabel* stbStatusPanel(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "stbStatusPanel"); }
inline QLabel* stbLiveResult(const numlet::TfrmMain& w) { return PartOf<QLabel>(w, "stbLiveResult"); }
inline QWidget* pnlBottom(const numlet::TfrmMain& w) { return PartOf<QWidget>(w, "pnlBottom"); }
inline QToolBar* tblTools(const numlet::TfrmMain& w) { return PartOf<QToolBar>(w, "tblTools"); }
inline QMenu* mmiSkins(const numlet::TfrmMain& w) { return PartOf<QMenu>(w, "mmiSkins"); }
inline QMenu* mmiDemo(const numlet::TfrmMain& w) { return PartOf<QMenu>(w, "mmiDemo"); }
inline QMenu* mmiProgramInfo(const numlet::TfrmMain& w) { return PartOf<QMenu>(w, "mmiProgramInfo"); }
inline TLiveResult* LiveResult(const numlet::TfrmMain& w) { return PartOf<TLiveResult>(w, "liveResult"); }
inline TTotalsMargin* TotalsMargin(const numlet::TfrmMain& w) { return PartOf<TTotalsMargin>(w, "totalsMargin"); }

// Replaces the document's text as a user's edit does: one step that Undo takes back and that marks the document
// modified (setPlainText would start a new, unmodified document). The caret goes to the start, as after a load.
inline void EditDocument(const numlet::TfrmMain& w, const QString& text) {
    QTextCursor cursor(retText(w)->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    retText(w)->moveCursor(QTextCursor::Start);
}
