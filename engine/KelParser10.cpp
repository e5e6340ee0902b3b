// The parser component: compiling on every write of Expression, evaluating on every read of Value.
#include "engine/KelParser10.h"

#include <new>

#include "engine/KelFunctions.h"
#include "engine/KelP10Build.h"

TKelCustomParser::TKelCustomParser() = default;

TKelCustomParser::~TKelCustomParser() {
    FFast.reset();
    if (FList) FreeOperationList(FList, FVariables);
    FVariables.Clear();
    FExpression.clear();
}

Extended TKelCustomParser::CheckedValue() {
    // A fault: the checked loop raises it at the operation that caused it.
    return EvaluateOperationList(FList.get(), FCalcError, FCancel);
}

// A list read once, as a document's calculation is, is not worth decoding: the first read runs the checked
// loop, and only a second one decodes the list for the quick loop.
Extended TKelCustomParser::FirstValue() {
    if (!FList) return 0;
    if (!FReadOnce || FList->OperationCount() == 0) {
        FReadOnce = true;
        return CheckedValue();
    }
    try {
        FFast = std::make_unique<TKelFastEvaluation>(*FList);
    } catch (const std::bad_alloc&) {
        return CheckedValue();  // too large to decode: the checked loop serves every read
    }
    return Value();
}

void TKelCustomParser::SetExpression(const std::string& text) {
    FFast.reset();
    FReadOnce = false;
    if (FList) FreeOperationList(FList, FVariables);
    FExpression = text;
    if (text.empty()) return;
    try {
        FList = Compile(text);
    } catch (const EEvaluationCancelled&) {
        throw;  // no fault of the text
    } catch (const Exception& e) {
        if (!OnParserError) throw;
        // The handler receives the failure instead of the writer; the exception ends here.
        OnParserError(*this, e);
        return;
    }
    KelAssignOperatorRoutines(*FList);
}

std::unique_ptr<TKelOperationList> TKelCustomParser::Compile(const std::string& text) const {
    try {
        return BuildOperationList(text, TKelNameTables{FVariables, FFunctions1, FFunctions2}, FFixedNumberFormat,
                                  FCancel);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

void KelAssignOperatorRoutines(TKelOperationList& list) {
    for (TKelOperation* op = list.Head(); op; op = op->next) {
        if (op->kind == kkFunction1 || op->kind == kkFunction2) continue;
        TKelRoutine routine = KelOperatorRoutine(op->kind);
        op->routine = routine ? routine : SimpleOperatorRoutine(op->kind);
    }
}

TKelParser::TKelParser() {
    const std::pair<const char*, Extended*> variables[] = {
        {"A", &FA}, {"B", &FB}, {"C", &FC}, {"D", &FD}, {"E", &FE}, {"T", &FT}, {"X", &FX}, {"Y", &FY},
    };
    for (const auto& [name, slot] : variables) FVariables.Add(name, slot);
    for (const TKelFunctionEntry& f : KelFunctions1()) FFunctions1.Add(f.name, f.routine);
    for (const TKelFunctionEntry& f : KelFunctions2()) FFunctions2.Add(f.name, f.routine);
}
