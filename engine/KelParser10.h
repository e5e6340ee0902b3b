// The parser component: an expression compiled on every write, evaluated on every read of Value.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/KelExceptions.h"
#include "engine/KelFastEvaluation.h"
#include "engine/KelOperationList.h"
#include "engine/KelTypes.h"

// Gives kinds 0 to 13 their routines after compilation; calls keep the one from the function table.
void KelAssignOperatorRoutines(TKelOperationList& list);

class TKelCustomParser;
// Receives compilation failures instead of the writer of Expression; must not keep the exception.
using TKelParserExceptionEvent = std::function<void(TKelCustomParser& sender, const Exception& e)>;

class TKelCustomParser {
public:
    TKelCustomParser();
    virtual ~TKelCustomParser();
    TKelCustomParser(const TKelCustomParser&) = delete;
    TKelCustomParser& operator=(const TKelCustomParser&) = delete;

    bool CalcError() const { return FCalcError; }
    // Evaluates the compiled list on every read; 0 without a list. From the second read of a list on, the
    // quick loop runs in line with the reader; on a fault the checked loop raises it.
    Extended Value() {
        if (FFast) {
            bool faulted;
            const Extended value = FFast->Run(FCalcError, faulted, FCancel);
            if (!faulted) return value;
            return CheckedValue();
        }
        return FirstValue();
    }
    const std::string& Expression() const { return FExpression; }
    // Release, store, stop on empty, compile, hand a failure to OnParserError or raise, assign routines.
    void SetExpression(const std::string& text);
    // Every read of Value looks at this flag every few thousand operations, and compiling a text every few
    // thousand recognitions; both raise EEvaluationCancelled once it is set. Null (as at the start) for never.
    void SetCancel(TKelCancel cancel) { FCancel = cancel; }
    TKelCancel Cancel() const { return FCancel; }
    bool FixedNumberFormat() const { return FFixedNumberFormat; }
    void SetFixedNumberFormat(bool value) { FFixedNumberFormat = value; }

    TKelParserExceptionEvent OnParserError;

    // The compiled list (null when there is none), for diagnostics and tests.
    const TKelOperationList* OperationList() const { return FList.get(); }
    const TKelVariableTable& Variables() const { return FVariables; }
    const TKelFunctionTable& Functions1() const { return FFunctions1; }
    const TKelFunctionTable& Functions2() const { return FFunctions2; }

protected:
    Extended FA = 0, FB = 0, FC = 0, FD = 0, FE = 0, FX = 0, FY = 0, FT = 0;
    TKelVariableTable FVariables;
    TKelFunctionTable FFunctions1;
    TKelFunctionTable FFunctions2;

private:
    Extended CheckedValue();
    Extended FirstValue();
    // BuildOperationList with a failed allocation reported as EOutOfMemory.
    std::unique_ptr<TKelOperationList> Compile(const std::string& text) const;

    bool FCalcError = false;
    bool FFixedNumberFormat = true;
    std::string FExpression;
    std::unique_ptr<TKelOperationList> FList;
    std::unique_ptr<TKelFastEvaluation> FFast;  // decoded from FList on its second read
    bool FReadOnce = false;                     // FList has been read
    TKelCancel FCancel = nullptr;
};

// The component the programs use: the eight variables and the 38 functions registered.
class TKelParser : public TKelCustomParser {
public:
    TKelParser();

    Extended A() const { return FA; }
    Extended B() const { return FB; }
    Extended C() const { return FC; }
    Extended D() const { return FD; }
    Extended E() const { return FE; }
    Extended T() const { return FT; }
    Extended X() const { return FX; }
    Extended Y() const { return FY; }
    void SetA(Extended v) { FA = v; }
    void SetB(Extended v) { FB = v; }
    void SetC(Extended v) { FC = v; }
    void SetD(Extended v) { FD = v; }
    void SetE(Extended v) { FE = v; }
    void SetT(Extended v) { FT = v; }
    void SetX(Extended v) { FX = v; }
    void SetY(Extended v) { FY = v; }
};
