// TfrmToolCombination: the shared selection window with the combination's letter, note and formula.
#include "tools/ui/U_ToolCombination.h"

#include "tools/core/PermComb.h"

TfrmToolCombination::TfrmToolCombination(TDialogs& dialogs, QWidget* parent)
    : TSelectionFormulaWindow(dialogs,
                              {QStringLiteral("frmToolCombination"),
                               QStringLiteral("组合公式"),
                               QStringLiteral("C"),
                               {QStringLiteral("说明：此公式为N选M的组合公式。")},
                               tools::Combination},
                              parent) {}
