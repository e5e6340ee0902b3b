// The only path from a text to the parser: normalise, compile, evaluate, and catch everything but a lack of
// memory and a cancelled evaluation; EvaluateWithFault also says why a value is none.
#include <cfloat>
#include <cmath>
#include <new>
#include <utility>

#include "common/CalculationFault.h"
#include "common/ParserAccess.h"
#include "common/TextHelpers.h"
#include "engine/KelExceptions.h"
#include "engine/KelParser10.h"

namespace {

std::string Normalise(std::string_view text) {
    std::string s = AsciiLower(TrimControlsAndSpaces(text));
    for (char& c : s) {
        if (c == '[' || c == '{')
            c = '(';
        else if (c == ']' || c == '}')
            c = ')';
    }
    return s;
}

// A failure must reach these functions as an exception, so a handler the owner installed is set aside
// for the duration of the call.
class ParserErrorHandlerAside {
public:
    explicit ParserErrorHandlerAside(TKelParser& parser) : FParser(parser), FSaved(std::move(parser.OnParserError)) {
        FParser.OnParserError = nullptr;
    }
    ~ParserErrorHandlerAside() { FParser.OnParserError = std::move(FSaved); }
    ParserErrorHandlerAside(const ParserErrorHandlerAside&) = delete;
    ParserErrorHandlerAside& operator=(const ParserErrorHandlerAside&) = delete;

private:
    TKelParser& FParser;
    TKelParserExceptionEvent FSaved;
};

// Narrowing fails, as it does with the overflow fault enabled, when the value rounds beyond the largest
// double (from half an ulp above it on); an infinity or not-a-number gives 0 as well.
TCalculationOutcome NarrowToDouble(Extended value) {
    static const Extended kOverflowFrom = static_cast<Extended>(DBL_MAX) + std::ldexp(1.0L, 970);
    if (std::isnan(value)) return {0.0, TCalculationFault::InvalidOperation};
    if (std::isinf(value) || std::fabs(value) >= kOverflowFrom) return {0.0, TCalculationFault::Overflow};
    return {static_cast<double>(value), TCalculationFault::None};
}

}  // namespace

std::optional<TInvalidReason> WhyInvalid(TKelParser& parser, std::string_view text) {
    ParserErrorHandlerAside aside(parser);
    try {
        parser.SetExpression(Normalise(text));
        static_cast<void>(parser.Value());
        return std::nullopt;
    } catch (const EEvaluationCancelled&) {
        throw;
    } catch (const EOutOfMemory&) {
        throw EOutOfMemory(std::string(kOutOfMemoryMessage));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(std::string(kOutOfMemoryMessage));
    } catch (const ETooManyNestings&) {
        return TInvalidReason::TooManyTerms;
    } catch (const EExpressionTooComplex&) {
        return TInvalidReason::TooLong;
    } catch (const EOverflow&) {
        return TInvalidReason::NumberOutOfRange;
    } catch (...) {
        return TInvalidReason::Syntax;
    }
}

bool ExpressionIsValid(TKelParser& parser, std::string_view text) { return !WhyInvalid(parser, text); }

std::string InvalidReasonText(TInvalidReason reason) {
    switch (reason) {
        case TInvalidReason::Syntax: return {};
        case TInvalidReason::TooManyTerms: return "超过一个表达式的上限(最多2049项、2048层括号)";
        case TInvalidReason::NumberOutOfRange: return "数值超出范围(溢出)";
        case TInvalidReason::TooLong: return "表达式太长";
    }
    return {};
}

double EvaluateExpression(TKelParser& parser, std::string_view text) { return EvaluateWithFault(parser, text).Value; }

TCalculationOutcome EvaluateWithFault(TKelParser& parser, std::string_view text) {
    ParserErrorHandlerAside aside(parser);
    try {
        parser.SetExpression(Normalise(text));
        TCalculationOutcome outcome = NarrowToDouble(parser.Value());
        if (parser.CalcError()) outcome.Fault = DomainFaultOf(parser);
        return outcome;
    } catch (const EEvaluationCancelled&) {
        throw;
    } catch (const EOutOfMemory&) {
        throw EOutOfMemory(std::string(kOutOfMemoryMessage));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(std::string(kOutOfMemoryMessage));
    } catch (const Exception& e) {
        return {0.0, FaultOfException(e)};
    } catch (...) {
        return {};
    }
}
