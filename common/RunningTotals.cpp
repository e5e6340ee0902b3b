// RunningTotals: a reader of numbers, brackets and operators that keeps the terms, and the engine's grouping
// applied to them at each line's end; anything else goes to the document calculation itself.
#include "common/RunningTotals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "common/BracketMatch.h"
#include "common/ExpressionCharacters.h"
#include "common/ParserAccess.h"
#include "common/TextHelpers.h"
#include "common/TextRules.h"
#include "engine/KelLimits.h"
#include "engine/KelParser10.h"

namespace {

using Extended = long double;

// The operators of the simple form: the engine's without "^".
bool IsOperator(char c) { return IsArithmeticOperator(c) && c != '^'; }

// A term of the simple form: the operator before it (0 for the first of its list) and either a number (its text
// and value) or a closed bracket, whose content is grouped once when it closes.
struct TSimpleTerm {
    char op = 0;
    std::string text;  // "-3", "1.5E+3"; empty for a bracket
    Extended value = 0;
    // A bracket's content: its terms, how deep its operations nest (the engine strips the bracket itself, so
    // the content's top operation takes the bracket's place), their number, and whether it has a plain value.
    std::vector<TSimpleTerm> content;
    int height = 0;
    std::size_t operations = 0;
    bool ok = true;
};

// Brackets inside brackets are read this deep; a deeper one is left to the engine. The engine takes brackets
// nested far deeper than this reader's recursion (and its terms' destruction) should go.
constexpr std::size_t kMaxReadBrackets = 256;

// The value of terms as the engine groups them, or nothing where the engine would not give a plain value (a
// division by zero, a result beyond the double range, nesting beyond its limits): the caller then asks the
// document calculation. Levels count as the engine's do: the top operation is level 1.
struct TGrouped {
    Extended value = 0;
    bool ok = true;
    int depth = 0;                                 // the deepest operation's level
    std::size_t operations = 0;                    // all operations, brackets' contents included
    std::vector<std::size_t>* perLevel = nullptr;  // when set, the operations of each level are counted
};

// `count` operations on the levels level .. level + count - 1.
void Operations(TGrouped& g, int level, std::size_t count) {
    if (count == 0) return;
    const int deepest = level + static_cast<int>(count) - 1;
    g.depth = std::max(g.depth, deepest);
    g.operations += count;
    if (!g.perLevel) return;
    if (g.perLevel->size() <= static_cast<std::size_t>(deepest)) g.perLevel->resize(deepest + 1);
    for (int l = level; l <= deepest; ++l) ++(*g.perLevel)[l];
}

Extended Sums(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g);

// One term whose own top operation (if a bracket's content has one) would stand at `level`.
Extended Term(const TSimpleTerm& term, int level, TGrouped& g) {
    if (term.text.empty()) {
        if (g.perLevel) {
            TGrouped inner{0, true, 0, 0, g.perLevel};
            Sums(term.content, 0, term.content.size() - 1, level, inner);
        }
        if (term.height > 0) g.depth = std::max(g.depth, level + term.height - 1);
        g.operations += term.operations;
        if (!term.ok) g.ok = false;
    }
    return term.value;
}

// The first and last term of the chain joined by `op` that ends at `last` / begins at `first`.
std::size_t ChainStart(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, char op) {
    while (last > first && t[last].op != op) --last;
    return last;
}
std::size_t ChainEnd(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, char op) {
    while (first < last && t[first + 1].op != op) ++first;
    return first;
}
std::size_t Joins(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, char op) {
    std::size_t count = 0;
    for (std::size_t k = first + 1; k <= last; ++k) count += t[k].op == op;
    return count;
}

// Terms first..last joined by "/" (left to right): ((n0 / n1) / n2) ...; the top operation at `level`, n0 and n1
// below the deepest.
Extended Quotients(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    const std::size_t divisions = last - first;
    Operations(g, level, divisions);
    Extended v = Term(t[first], level + static_cast<int>(divisions), g);
    for (std::size_t k = 1; k <= divisions; ++k) {
        const Extended divisor = Term(t[first + k], level + static_cast<int>(divisions - k) + 1, g);
        if (divisor == 0) g.ok = false;
        v = v / divisor;
    }
    return v;
}

using TChainValue = Extended (*)(const std::vector<TSimpleTerm>&, std::size_t, std::size_t, int, TGrouped&);

// c0 op (c1 op (... op cs)) over the chains of first..last joined by `op`, as the engine groups "+" and "*":
// operation i at level + i, chain i (i < s) below it at level + i + 1, the last chain at level + s.
template <TChainValue value, class Combine>
Extended RightNested(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, char op, int level,
                     TGrouped& g, Combine combine) {
    const std::size_t s = Joins(t, first, last, op);
    Operations(g, level, s);
    std::size_t start = ChainStart(t, first, last, op);
    Extended v = value(t, start, last, level + static_cast<int>(s), g);
    for (std::size_t i = s; i-- > 0;) {
        const std::size_t end = start - 1;
        start = ChainStart(t, first, end, op);
        v = combine(value(t, start, end, level + static_cast<int>(i) + 1, g), v);
    }
    return v;
}

// Quotient chains joined by "*" (to the right): q0 * (q1 * (... * qs)).
Extended Products(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    return RightNested<Quotients>(t, first, last, '*', level, g, [](Extended a, Extended b) { return a * b; });
}

// Product chains joined by "-" (to the left): ((p0 - p1) - p2) ...: operation j at level + r - j, p0 below the
// deepest at level + r.
Extended Differences(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    const std::size_t r = Joins(t, first, last, '-');
    Operations(g, level, r);
    std::size_t end = ChainEnd(t, first, last, '-');
    Extended v = Products(t, first, end, level + static_cast<int>(r), g);
    for (std::size_t j = 1; j <= r; ++j) {
        const std::size_t start = end + 1;
        end = ChainEnd(t, start, last, '-');
        v = v - Products(t, start, end, level + static_cast<int>(r - j) + 1, g);
    }
    return v;
}

// Difference chains joined by "+" (to the right): d0 + (d1 + (... + dm)).
Extended Sums(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    return RightNested<Differences>(t, first, last, '+', level, g, [](Extended a, Extended b) { return a + b; });
}

// A whole list of terms, its top operation at level 1.
TGrouped Group(const std::vector<TSimpleTerm>& t, std::vector<std::size_t>* perLevel = nullptr) {
    TGrouped g;
    g.perLevel = perLevel;
    g.value = Sums(t, 0, t.size() - 1, 1, g);
    if (!std::isfinite(g.value) || std::fabs(g.value) > static_cast<Extended>(DBL_MAX)) g.ok = false;
    return g;
}

// The list has no level with more operations than the engine takes: certain when there are not that many in
// all, counted level by level otherwise.
bool WithinLevelLimit(const std::vector<TSimpleTerm>& t, const TGrouped& grouped) {
    if (grouped.operations <= kKelMaxLevelOperations) return true;
    std::vector<std::size_t> perLevel;
    Group(t, &perLevel);
    return std::all_of(perLevel.begin(), perLevel.end(), [](std::size_t n) { return n <= kKelMaxLevelOperations; });
}

// Reads the document's text (as BuildCalculationText makes it) character by character while it keeps the
// form: numbers and brackets, each after the first of its list behind one of + - * /, a number with an optional
// sign. Each number is read by the engine itself once it is complete (a number is what its recogniser says it
// is); a number the engine refuses leaves the form, and so does whatever the engine reads in a way of its own (a
// sign before a bracket or at a bracket's start, a bracket glued to a number, an empty bracket).
class TSimpleReader {
public:
    explicit TSimpleReader(TKelParser& parser) : FParser(parser) { FOpen.push_back({}); }

    // False once the text has left the simple form for good.
    bool Simple() const { return FSimple; }

    void Feed(char c) {
        if (!FSimple) return;
        switch (FState) {
            case TState::Start:
            case TState::AfterOperator:
                // A piece that begins with "+" is never split at a "+" by the engine ("+3+4" and "2++3+4" do not
                // compile): such a sign is left to the engine.
                if (c == '+' && (FState == TState::Start || FPendingOperator == '+')) return Leave();
                if (c == '+' || c == '-') return Begin(c, TState::AfterSign);
                [[fallthrough]];
            case TState::AfterOpen:
                if (IsExpressionDigit(c)) return Begin(c, TState::Whole);
                if (c == '.') return Begin(c, TState::LonePoint);
                if (c == kEngineOpening) return Open();
                return Leave();
            case TState::AfterSign:
                if (IsExpressionDigit(c)) return Add(c, TState::Whole);
                if (c == '.') return Add(c, TState::LonePoint);
                return Leave();
            case TState::Whole:
                if (IsExpressionDigit(c)) return Add(c, TState::Whole);
                if (c == '.') return Add(c, TState::Fraction);
                if (c == 'e' || c == 'E') return Add(c, TState::ExponentMark);
                return AfterTerm(c);
            case TState::LonePoint:  // a point needs a digit here: a lone point is left to the engine
                if (IsExpressionDigit(c)) return Add(c, TState::Fraction);
                return Leave();
            case TState::Fraction:
                if (IsExpressionDigit(c)) return Add(c, TState::Fraction);
                if (c == 'e' || c == 'E') return Add(c, TState::ExponentMark);
                return AfterTerm(c);
            case TState::ExponentMark:
                if (c == '+' || c == '-') return Add(c, TState::ExponentSign);
                if (IsExpressionDigit(c)) return Add(c, TState::Exponent);
                return Leave();
            case TState::ExponentSign:
                if (IsExpressionDigit(c)) return Add(c, TState::Exponent);
                return Leave();
            case TState::Exponent:
                if (IsExpressionDigit(c)) return Add(c, TState::Exponent);
                return AfterTerm(c);
            case TState::AfterClose: return AfterTerm(c);
        }
    }

    // The text read so far is no expression yet: it ends in an operator or a bracket is still open.
    bool Unfinished() const { return FSimple && (FState == TState::AfterOperator || FOpen.size() > 1); }

    // The text read so far ends in a complete term with every bracket closed, and every value is read.
    bool Complete() {
        if (!FSimple || FOpen.size() > 1) return false;
        if (FState == TState::AfterClose) return true;
        if (FState != TState::Whole && FState != TState::Fraction && FState != TState::Exponent) return false;
        if (!FLastRead) {
            if (!ReadNumber(Terms().back())) Leave();
            FLastRead = true;
        }
        return FSimple;
    }

    // The document's terms.
    const std::vector<TSimpleTerm>& Read() const { return FOpen.front().terms; }

private:
    enum class TState {
        Start,
        AfterOperator,
        AfterOpen,
        AfterSign,
        Whole,
        LonePoint,
        Fraction,
        ExponentMark,
        ExponentSign,
        Exponent,
        AfterClose
    };

    // A list of terms being read: the document's, or an open bracket's (with the operator before the bracket).
    struct TList {
        std::vector<TSimpleTerm> terms;
        char op = 0;
    };

    std::vector<TSimpleTerm>& Terms() { return FOpen.back().terms; }

    bool ReadNumber(TSimpleTerm& term) {
        try {
            FParser.SetExpression(term.text);
            term.value = FParser.Value();
            return std::isfinite(term.value) && !FParser.CalcError();
        } catch (const EOutOfMemory&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            return false;
        }
    }

    // After a complete number or bracket: an operator, or the end of the open bracket.
    void AfterTerm(char c) {
        if (!FLastRead && !ReadNumber(Terms().back())) return Leave();
        FLastRead = true;
        if (IsOperator(c)) {
            FPendingOperator = c;
            FState = TState::AfterOperator;
            return;
        }
        if (c == kEngineClosing && FOpen.size() > 1) return Close();
        Leave();
    }

    void Begin(char c, TState next) {
        TSimpleTerm term;
        term.op = FPendingOperator;
        term.text = std::string(1, c);
        Terms().push_back(std::move(term));
        FPendingOperator = 0;
        FState = next;
        FLastRead = false;
    }
    void Add(char c, TState next) {
        Terms().back().text += c;
        FState = next;
        FLastRead = false;
    }
    void Open() {
        if (FOpen.size() > kMaxReadBrackets) return Leave();
        FOpen.push_back({{}, FPendingOperator});
        FPendingOperator = 0;
        FState = TState::AfterOpen;
    }
    void Close() {
        TList list = std::move(FOpen.back());
        FOpen.pop_back();
        const TGrouped grouped = Group(list.terms);
        TSimpleTerm bracket;
        bracket.op = list.op;
        bracket.value = grouped.value;
        bracket.height = grouped.depth;
        bracket.operations = grouped.operations;
        bracket.ok = grouped.ok;
        bracket.content = std::move(list.terms);
        Terms().push_back(std::move(bracket));
        FState = TState::AfterClose;
    }
    void Leave() { FSimple = false; }

    TKelParser& FParser;
    bool FSimple = true;
    TState FState = TState::Start;
    char FPendingOperator = 0;
    std::vector<TList> FOpen;  // the document's list, then each bracket still open
    bool FLastRead = false;    // the last number's value belongs to its text as it is now
};

// What the document calculation gives for the beginning, without locating an error, and why it is no proper value;
// tooDeep tells a beginning refused for the nesting limit.
std::optional<double> CalculateBeginning(const std::vector<std::string>& beginning, TKelParser& parser,
                                         TCalculationFault& fault, bool& tooDeep) {
    const std::string text = BuildCalculationText(beginning);
    if (const std::optional<TInvalidReason> why = WhyInvalid(parser, text)) {
        tooDeep = *why == TInvalidReason::TooManyTerms;
        return std::nullopt;
    }
    const TCalculationOutcome evaluated = EvaluateWithFault(parser, text);
    fault = evaluated.Fault;
    return evaluated.Value;
}

bool HoldsCode(const std::string& code) { return !TrimControlsAndSpaces(code).empty(); }

}  // namespace

std::vector<std::optional<double>> RunningTotals(const std::vector<std::string>& lines, TKelParser& parser,
                                                 std::size_t firstWanted, std::size_t endWanted,
                                                 const std::atomic_bool* cancel, std::vector<TCalculationFault>* faults,
                                                 std::size_t* limitLine) {
    std::vector<std::optional<double>> totals(lines.size());
    if (limitLine) *limitLine = kNoLine;
    if (faults) faults->assign(lines.size(), TCalculationFault::None);
    TSimpleReader reader(parser);
    // A beginning with a bracket still open, or a ")" without its "(", is no expression, whatever else it holds
    // (the joining of the lines neither adds nor moves a bracket).
    TBracketBalance brackets;
    bool started = false;  // the first character of the joined codes has been seen
    std::vector<std::string> beginning;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (cancel && cancel->load()) break;
        const std::string code = StripComment(lines[k]);
        beginning.push_back(lines[k]);
        brackets.Read(code);
        for (std::size_t i = 0; i < code.size() && reader.Simple(); ++i) {
            char c = code[i];
            if (!started) {
                started = true;
                // The calculation's rule for the first character: "-" is read as "0-"; "+", "*" and "/" go.
                if (c == '-') {
                    reader.Feed('0');
                } else if (c == '+' || c == '*' || c == '/') {
                    continue;
                }
            }
            if (c == ' ') continue;  // blanks go everywhere; other characters keep their places
            reader.Feed(c);
        }
        if (!HoldsCode(code)) continue;
        const bool wanted = k >= firstWanted && k < endWanted;
        if (reader.Simple()) {
            if (reader.Unfinished()) continue;
            if (reader.Complete()) {
                const TGrouped grouped = Group(reader.Read());
                // Whatever follows adds to the chains at the top, all of whose operators stay where they are:
                // nesting only grows, and no later beginning calculates.
                if (grouped.depth > kKelMaxLevel) {
                    if (limitLine) *limitLine = k;
                    break;
                }
                if (grouped.ok) {
                    // Counting the operations level by level costs a pass over all terms: done for the lines
                    // wanted only, as a calculation would be.
                    if (grouped.operations <= kKelMaxLevelOperations ||
                        (wanted && WithinLevelLimit(reader.Read(), grouped)))
                        totals[k] = static_cast<double>(grouped.value);
                    continue;
                }
            }
        }
        TCalculationFault fault = TCalculationFault::None;
        bool tooDeep = false;
        if (wanted && brackets.Balanced()) totals[k] = CalculateBeginning(beginning, parser, fault, tooDeep);
        if (faults) (*faults)[k] = fault;
        if (tooDeep && limitLine && *limitLine == kNoLine) *limitLine = k;
    }
    return totals;
}
