// The expression compiler: text -> operation list.
#pragma once

#include <memory>
#include <string_view>

#include "engine/KelExceptions.h"
#include "engine/KelOperationList.h"

// Compiles text into an operation list in evaluation order. Kinds 14 and 15 receive their routine
// from the function tables; the other kinds get theirs from the component afterwards.
// Raises the EMathParserError subclasses, EOverflow/EInvalidOp from number reading, EOutOfMemory;
// on failure everything created is released. Input nested deeper than the recognisers can follow on
// the calling thread's stack raises ETooManyNestings, a text of 2^28 bytes or more EExpressionTooComplex.
// Looks at cancel every few thousand recognitions and raises EEvaluationCancelled once it is set.
std::unique_ptr<TKelOperationList> BuildOperationList(std::string_view text, const TKelNameTables& tables,
                                                      bool fixedNumberFormat, TKelCancel cancel = nullptr);
