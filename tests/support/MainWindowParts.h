// The parts of Numlet's main window, its print preview and its find dialogs, found by their design names, for
// tests and benchmarks that look inside.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolBar>

#include "common/gui/ClickLabel.h"
#include "common/gui/U_About.h"
#include "full/DocumentEdit.h"
#include "full/ErrorMarks.h"
#include "full/FindReplaceDialog.h"
#include "full/LiveResult.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"
#include "full/TotalsMargin.h"
#include "full/U_Main.h"
#include "full/U_Startup.h"
#include "tests/support/WindowParts.h"

// Every accessor here calls PartOf afresh, so nothing is cached: each call runs findChild over the
// window's descendants, and a child missing under that type and name ends the run at once.
inline TDocumentEdit* retText(const numlet::TfrmMain& w) { return PartOf<TDocumentEdit>(w, "retText"); }
inline QLineEdit* edtResult(const numlet::TfrmMain& w) { return PartOf<QLineEdit>(w, "edtResult"); }
inline QSpinBox* setXsws(const numlet::TfrmMain& w) { return PartOf<QSpinBox>(w, "setXsws"); }
inline QCheckBox* chkAutoCopy(const numlet::TfrmMain& w) { return PartOf<QCheckBox>(w, "chkAutoCopy"); }
// Looked up as a TClickLabel, not a QLabel: findChild matches by type as well as name, so a plain
// QLabel with this name would not be found.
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
// The object names here start in lower case ("liveResult", "totalsMargin") while the accessor
// names do not; the string, not the function name, must match the window's object name.
inline TLiveResult* LiveResult(const numlet::TfrmMain& w) { return PartOf<TLiveResult>(w, "liveResult"); }
inline TTotalsMargin* TotalsMargin(const numlet::TfrmMain& w) { return PartOf<TTotalsMargin>(w, "totalsMargin"); }

// The print preview's controls.
inline QWidget* pnlTools(const TQuillonPreviewForm& w) { return PartOf<QWidget>(w, "pnlTools"); }
inline QLabel* lblZoom(const TQuillonPreviewForm& w) { return PartOf<QLabel>(w, "lblZoom"); }
inline QComboBox* drpZoom(const TQuillonPreviewForm& w) { return PartOf<QComboBox>(w, "drpZoom"); }
inline QPushButton* btnPrintNow(const TQuillonPreviewForm& w) { return PartOf<QPushButton>(w, "btnPrintNow"); }
// btnClose is defined twice, here for the preview form and below for the About window; overload
// resolution on the argument's type picks which window is searched.
inline QPushButton* btnClose(const TQuillonPreviewForm& w) { return PartOf<QPushButton>(w, "btnClose"); }
inline QPushButton* btnPrinter(const TQuillonPreviewForm& w) { return PartOf<QPushButton>(w, "btnPrinter"); }
inline QPushButton* btnExportPdf(const TQuillonPreviewForm& w) { return PartOf<QPushButton>(w, "btnExportPdf"); }
inline QCheckBox* chkSelectionOnly(const TQuillonPreviewForm& w) { return PartOf<QCheckBox>(w, "chkSelectionOnly"); }
inline QLabel* lblPage(const TQuillonPreviewForm& w) { return PartOf<QLabel>(w, "lblPage"); }
// Found by its object name as well as its type, so another TNicePreview in the form would not be
// taken for it.
inline TNicePreview* npvNicePreview(const TQuillonPreviewForm& w) { return PartOf<TNicePreview>(w, "npvNicePreview"); }

// The find and replace dialogs' controls.
inline QComboBox* drpFindText(const TFindReplaceDialog& w) { return PartOf<QComboBox>(w, "drpFindText"); }
// The dialog is searched for both a combo box and a line edit holding find text; each lookup
// stands alone, so calling one whose child a given dialog lacks ends the run even if the other
// exists.
inline QLineEdit* edtFindText(const TFindReplaceDialog& w) { return PartOf<QLineEdit>(w, "edtFindText"); }
inline QLineEdit* edtReplaceText(const TFindReplaceDialog& w) { return PartOf<QLineEdit>(w, "edtReplaceText"); }
inline QCheckBox* chkWholeWord(const TFindReplaceDialog& w) { return PartOf<QCheckBox>(w, "chkWholeWord"); }
inline QCheckBox* chkMatchCase(const TFindReplaceDialog& w) { return PartOf<QCheckBox>(w, "chkMatchCase"); }
inline QRadioButton* radUp(const TFindReplaceDialog& w) { return PartOf<QRadioButton>(w, "radUp"); }
inline QRadioButton* radDown(const TFindReplaceDialog& w) { return PartOf<QRadioButton>(w, "radDown"); }
inline QCheckBox* chkInSelection(const TFindReplaceDialog& w) { return PartOf<QCheckBox>(w, "chkInSelection"); }
inline QPushButton* btnFindNext(const TFindReplaceDialog& w) { return PartOf<QPushButton>(w, "btnFindNext"); }
inline QPushButton* btnReplace(const TFindReplaceDialog& w) { return PartOf<QPushButton>(w, "btnReplace"); }
inline QPushButton* btnReplaceAll(const TFindReplaceDialog& w) { return PartOf<QPushButton>(w, "btnReplaceAll"); }
inline QPushButton* btnCancel(const TFindReplaceDialog& w) { return PartOf<QPushButton>(w, "btnCancel"); }

// The About window's and the splash's controls.
inline QLabel* lblSoftware(const TfrmAbout& w) { return PartOf<QLabel>(w, "lblSoftware"); }
inline QLabel* lblVersion(const TfrmAbout& w) { return PartOf<QLabel>(w, "lblVersion"); }
inline QLabel* lblAuthor(const TfrmAbout& w) { return PartOf<QLabel>(w, "lblAuthor"); }
inline QLabel* lblWebSite(const TfrmAbout& w) { return PartOf<QLabel>(w, "lblWebSite"); }
inline QPushButton* btnClose(const TfrmAbout& w) { return PartOf<QPushButton>(w, "btnClose"); }
// The startup picture is looked up as a TClickLabel, the same type the main window's auto-copy
// label is found by.
inline TClickLabel* imgStartup(const TfrmStartup& w) { return PartOf<TClickLabel>(w, "imgStartup"); }
inline QLineEdit* edtAllowClose(const TfrmStartup& w) { return PartOf<QLineEdit>(w, "edtAllowClose"); }

// Replaces the document's text as a user's edit does: one step that Undo takes back and that marks the document
// modified (setPlainText would start a new, unmodified document). The caret goes to the start, as after a load.
inline void EditDocument(const numlet::TfrmMain& w, const QString& text) {
    // The cursor is built on the document itself rather than taken from the widget, so selecting
    // everything here does not disturb the widget's own selection before the edit.
    QTextCursor cursor(retText(w)->document());
    // Selecting the whole document is what turns the insertion into a replacement; a fresh cursor
    // with no selection sits at the start and would add the text in front of the old text.
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    // Moving the widget's caret, not the local cursor, is what puts the visible caret at the
    // start; the local cursor is dropped when the function returns.
    retText(w)->moveCursor(QTextCursor::Start);
}
