// TfrmToolCombination: C(N, M), the unordered selections of M out of N ("组合公式").
#pragma once

#include "tools/ui/SelectionFormula.h"

class TfrmToolCombination : public TSelectionFormulaWindow {
    Q_OBJECT
public:
    explicit TfrmToolCombination(TDialogs& dialogs, QWidget* parent = nullptr);
};
