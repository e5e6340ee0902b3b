// TfrmToolPermutation: P(N, M), the ordered selections of M out of N ("排列公式").
#pragma once

#include "tools/ui/SelectionFormula.h"

class TfrmToolPermutation : public TSelectionFormulaWindow {
    Q_OBJECT
public:
    explicit TfrmToolPermutation(TDialogs& dialogs, QWidget* parent = nullptr);
};
