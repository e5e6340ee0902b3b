// The controls of the tool windows, found by their design names.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "tests/support/WindowParts.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/OperandEdit.h"
#include "tools/ui/SchedulePage.h"
#include "tools/ui/SelectionFormula.h"
#include "tools/ui/U_ToolDigitallyConvert.h"
#include "tools/ui/U_ToolLoanCalc.h"
#include "tools/ui/U_ToolLongIntCalc.h"
#include "tools/ui/U_ToolMeasurementConvert.h"

// Each accessor returns PartOf's result for the expected widget type and the child's design name.
// The window type picks the overload, so btnConvert and edtResult here do not clash with the same
// names on the measurement window.
inline QLineEdit* edtSource(const TfrmToolDigitallyConvert& w) { return PartOf<QLineEdit>(w, "edtSource"); }
inline QComboBox* drpMode(const TfrmToolDigitallyConvert& w) { return PartOf<QComboBox>(w, "drpMode"); }
inline QPushButton* btnConvert(const TfrmToolDigitallyConvert& w) { return PartOf<QPushButton>(w, "btnConvert"); }
inline QLineEdit* edtResult(const TfrmToolDigitallyConvert& w) { return PartOf<QLineEdit>(w, "edtResult"); }

// On this window edtResult is a QLineEdit. The long-integer and selection-formula overloads of
// edtResult return TLongTextView, so the pointer type follows the window that is passed in.
inline QLineEdit* edtNumber(const TfrmToolMeasurementConvert& w) { return PartOf<QLineEdit>(w, "edtNumber"); }
inline QComboBox* drpType(const TfrmToolMeasurementConvert& w) { return PartOf<QComboBox>(w, "drpType"); }
inline QPushButton* btnConvert(const TfrmToolMeasurementConvert& w) { return PartOf<QPushButton>(w, "btnConvert"); }
inline QLineEdit* edtResult(const TfrmToolMeasurementConvert& w) { return PartOf<QLineEdit>(w, "edtResult"); }

// spnDkje and spnDknx are QSpinBox, edtDknll is a line edit and drpLlzk a combo box. Tests set all
// four before clicking btnCalc.
inline QSpinBox* spnDkje(const TfrmToolLoanCalc& w) { return PartOf<QSpinBox>(w, "spnDkje"); }
inline QSpinBox* spnDknx(const TfrmToolLoanCalc& w) { return PartOf<QSpinBox>(w, "spnDknx"); }
inline QLineEdit* edtDknll(const TfrmToolLoanCalc& w) { return PartOf<QLineEdit>(w, "edtDknll"); }
inline QComboBox* drpLlzk(const TfrmToolLoanCalc& w) { return PartOf<QComboBox>(w, "drpLlzk"); }
inline QPushButton* btnCalc(const TfrmToolLoanCalc& w) { return PartOf<QPushButton>(w, "btnCalc"); }
// pgcLoan holds the two schedule tabs.
inline QTabWidget* pgcLoan(const TfrmToolLoanCalc& w) { return PartOf<QTabWidget>(w, "pgcLoan"); }
// These two are fetched as TSchedulePage rather than plain widgets, so the tests can reach their
// ExportButton and Model members directly.
inline TSchedulePage* tabDebx(const TfrmToolLoanCalc& w) { return PartOf<TSchedulePage>(w, "tabDebx"); }
inline TSchedulePage* tabDebj(const TfrmToolLoanCalc& w) { return PartOf<TSchedulePage>(w, "tabDebj"); }
// The two schedule tables; the tests read their models cell by cell.
inline QTableView* lvwDebx(const TfrmToolLoanCalc& w) { return PartOf<QTableView>(w, "lvwDebx"); }
inline QTableView* lvwDebj(const TfrmToolLoanCalc& w) { return PartOf<QTableView>(w, "lvwDebj"); }
// These four read-only totals are gathered in a fixed order by the loan test's Totals helper.
inline QLineEdit* edtDebxZhkje(const TfrmToolLoanCalc& w) { return PartOf<QLineEdit>(w, "edtDebxZhkje"); }
inline QLineEdit* edtDebxZzflx(const TfrmToolLoanCalc& w) { return PartOf<QLineEdit>(w, "edtDebxZzflx"); }
inline QLineEdit* edtDebjZhkje(const TfrmToolLoanCalc& w) { return PartOf<QLineEdit>(w, "edtDebjZhkje"); }
inline QLineEdit* edtDebjZzflx(const TfrmToolLoanCalc& w) { return PartOf<QLineEdit>(w, "edtDebjZzflx"); }

// Both operands are TOperandEdit rather than QLineEdit. The four radio buttons pick the operation
// applied to them.
inline TOperandEdit* edtNum1(const TfrmToolLongIntCalc& w) { return PartOf<TOperandEdit>(w, "edtNum1"); }
inline QRadioButton* radAdd(const TfrmToolLongIntCalc& w) { return PartOf<QRadioButton>(w, "radAdd"); }
inline QRadioButton* radSub(const TfrmToolLongIntCalc& w) { return PartOf<QRadioButton>(w, "radSub"); }
inline QRadioButton* radMul(const TfrmToolLongIntCalc& w) { return PartOf<QRadioButton>(w, "radMul"); }
inline QRadioButton* radDiv(const TfrmToolLongIntCalc& w) { return PartOf<QRadioButton>(w, "radDiv"); }
inline TOperandEdit* edtNum2(const TfrmToolLongIntCalc& w) { return PartOf<TOperandEdit>(w, "edtNum2"); }
inline QPushButton* btnCalculate(const TfrmToolLongIntCalc& w) { return PartOf<QPushButton>(w, "btnCalculate"); }
// This window's result is shown in a TLongTextView, and lblQuotient, btnCopyResult and
// btnSaveResult sit beside it.
inline TLongTextView* edtResult(const TfrmToolLongIntCalc& w) { return PartOf<TLongTextView>(w, "edtResult"); }
inline QLabel* lblQuotient(const TfrmToolLongIntCalc& w) { return PartOf<QLabel>(w, "lblQuotient"); }
inline QPushButton* btnCopyResult(const TfrmToolLongIntCalc& w) { return PartOf<QPushButton>(w, "btnCopyResult"); }
inline QPushButton* btnSaveResult(const TfrmToolLongIntCalc& w) { return PartOf<QPushButton>(w, "btnSaveResult"); }

// setM and setN are spin boxes. The result again goes to a TLongTextView, and lblDigits sits
// beside it.
inline QSpinBox* setM(const TSelectionFormulaWindow& w) { return PartOf<QSpinBox>(w, "setM"); }
inline QSpinBox* setN(const TSelectionFormulaWindow& w) { return PartOf<QSpinBox>(w, "setN"); }
inline TLongTextView* edtResult(const TSelectionFormulaWindow& w) { return PartOf<TLongTextView>(w, "edtResult"); }
inline QLabel* lblDigits(const TSelectionFormulaWindow& w) { return PartOf<QLabel>(w, "lblDigits"); }
inline QPushButton* btnCopyResult(const TSelectionFormulaWindow& w) { return PartOf<QPushButton>(w, "btnCopyResult"); }
inline QPushButton* btnCalculate(const TSelectionFormulaWindow& w) { return PartOf<QPushButton>(w, "btnCalculate"); }
