// TfrmToolPermutation: the shared selection window with the permutation's letter, notes and formula.
#include "tools/ui/U_ToolPermutation.h"

#include "tools/core/PermComb.h"

TfrmToolPermutation::TfrmToolPermutation(TDialogs& dialogs, QWidget* parent)
    : TSelectionFormulaWindow(
          dialogs,
          {QStringLiteral("frmToolPermutation"),
           QStringLiteral("排列公式"),
           QStringLiteral("P"),
           {QStringLiteral("说明：此公式为N选M的排列公式。"), QStringLiteral("全排列，请设置M=N。")},
           tools::Permutation},
          parent) {}
