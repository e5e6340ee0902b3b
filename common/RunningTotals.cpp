// RunningTotals: a reader of "number operator number ..." that keeps the numbers, and the engine's grouping
// applied to them at each line's end; anything else goes to the document calculation itself.
#include "common/RunningTotals.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "common/TextHelpers.h"
#include "common/U_CommonFunction.h"
#include "engine/KelParser10.h"

namespace {

using Extended = long double;

// The engine nests operations at most this deep; a deeper beginning does not compile.
constexpr int kMaxLevel = 2048;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// A term of the simple form: the operator before it (0 for the first) and its number's text and value.
struct TSimpleTerm {
    char op = 0;
    std::string text;  // "-3", "1.5E+3"
    Extended value = 0;
};

// Reads the document's text (as BuildCalculationText makes it) character by character while it keeps the
// form: numbers, each after the first behind one of + - * /, a number with an optional sign. Each number is
// read by the engine itself once it is complete (a number is what its recogniser says it is); a number the
// engine refuses leaves the form.
class TSimpleReader {
public:
    explicit TSimpleReader(TKelParser& parser) : FParser(parser) {}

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
                if (IsDigit(c)) return Begin(c, TState::Whole);
                if (c == '.') return Begin(c, TState::LonePoint);
                return Leave();
            case TState::AfterSign:
                if (IsDigit(c)) return Add(c, TState::Whole);
                if (c == '.') return Add(c, TState::LonePoint);
                return Leave();
            case TState::Whole:
                if (IsDigit(c)) return Add(c, TState::Whole);
                if (c == '.') return Add(c, TState::Fraction);
                if (c == 'e' || c == 'E') return Add(c, TState::ExponentMark);
                if (IsOperator(c)) return Operator(c);
                return Leave();
            case TState::LonePoint:  // a point needs a digit here: a lone point is left to the engine
                if (IsDigit(c)) return Add(c, TState::Fraction);
                return Leave();
            case TState::Fraction:
                if (IsDigit(c)) return Add(c, TState::Fraction);
                if (c == 'e' || c == 'E') return Add(c, TState::ExponentMark);
                if (IsOperator(c)) return Operator(c);
                return Leave();
            case TState::ExponentMark:
                if (c == '+' || c == '-') return Add(c, TState::ExponentSign);
                if (IsDigit(c)) return Add(c, TState::Exponent);
                return Leave();
            case TState::ExponentSign:
                if (IsDigit(c)) return Add(c, TState::Exponent);
                return Leave();
            case TState::Exponent:
                if (IsDigit(c)) return Add(c, TState::Exponent);
                if (IsOperator(c)) return Operator(c);
                return Leave();
        }
    }

    // The text read so far ends in an operator (and so is no expression yet).
    bool EndsInOperator() const { return FSimple && FState == TState::AfterOperator; }

    // The text read so far ends in a complete number, whose value is read: the terms are all there.
    bool Complete() {
        if (!FSimple) return false;
        if (FState != TState::Whole && FState != TState::Fraction && FState != TState::Exponent) return false;
        if (!FLastRead) {
            if (!ReadNumber(FTerms.back())) Leave();
            FLastRead = true;
        }
        return FSimple;
    }

    const std::vector<TSimpleTerm>& Terms() const { return FTerms; }

private:
    enum class TState {
        Start,
        AfterOperator,
        AfterSign,
        Whole,
        LonePoint,
        Fraction,
        ExponentMark,
        ExponentSign,
        Exponent
    };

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

    void Begin(char c, TState next) {
        FTerms.push_back({FPendingOperator, std::string(1, c), 0});
        FPendingOperator = 0;
        FState = next;
        FLastRead = false;
    }
    void Add(char c, TState next) {
        FTerms.back().text += c;
        FState = next;
        FLastRead = false;
    }
    void Operator(char c) {
        if (!FLastRead && !ReadNumber(FTerms.back())) return Leave();
        FPendingOperator = c;
        FState = TState::AfterOperator;
    }
    void Leave() { FSimple = false; }

    TKelParser& FParser;
    bool FSimple = true;
    TState FState = TState::Start;
    char FPendingOperator = 0;
    std::vector<TSimpleTerm> FTerms;
    bool FLastRead = false;  // the last term's value belongs to its text as it is now
};

// The value of the terms as the engine groups them, or nothing where the engine would not give a plain value
// (a division by zero, a result beyond the double range, nesting beyond its limit): the caller then asks the
// document calculation. The levels count as the engine's do: the top operation is level 1.
struct TGrouped {
    Extended value = 0;
    bool ok = true;
    int depth = 0;  // the deepest operation's level
};

void Note(TGrouped& g, int level) {
    if (level > g.depth) g.depth = level;
}

// Numbers first..last joined by "/" (left to right): ((n0 / n1) / n2) ...; the root at `level`.
Extended Quotients(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    Extended v = t[first].value;
    const std::size_t divisions = last - first;
    if (divisions > 0) Note(g, level + static_cast<int>(divisions) - 1);
    for (std::size_t k = first + 1; k <= last; ++k) {
        if (t[k].value == 0) g.ok = false;
        v = v / t[k].value;
    }
    return v;
}

using TChain = std::pair<std::size_t, std::size_t>;  // terms first..last
using TChainValue = Extended (*)(const std::vector<TSimpleTerm>&, std::size_t, std::size_t, int, TGrouped&);

// Terms first..last cut before every term joined by `op`.
std::vector<TChain> Chains(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, char op) {
    std::vector<TChain> chains;
    std::size_t start = first;
    for (std::size_t k = first + 1; k <= last; ++k)
        if (t[k].op == op) {
            chains.push_back({start, k - 1});
            start = k;
        }
    chains.push_back({start, last});
    return chains;
}

// c0 op (c1 op (... op cs)), as the engine groups "+" and "*": operation i at level + i, chain i (i < s) below it
// at level + i + 1, the last chain at level + s.
template <TChainValue value, class Combine>
Extended RightNested(const std::vector<TSimpleTerm>& t, const std::vector<TChain>& chains, int level, TGrouped& g,
                     Combine combine) {
    const std::size_t s = chains.size() - 1;
    if (s > 0) Note(g, level + static_cast<int>(s) - 1);
    Extended v = value(t, chains[s].first, chains[s].second, level + static_cast<int>(s), g);
    for (std::size_t i = s; i-- > 0;)
        v = combine(value(t, chains[i].first, chains[i].second, level + static_cast<int>(i) + 1, g), v);
    return v;
}

// Quotient chains joined by "*" (to the right): q0 * (q1 * (... * qs)).
Extended Products(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    return RightNested<Quotients>(t, Chains(t, first, last, '*'), level, g,
                                  [](Extended a, Extended b) { return a * b; });
}

// Product chains joined by "-" (to the left): ((p0 - p1) - p2) ...: operation j at level + r - j, p0 below the
// deepest at level + r.
Extended Differences(const std::vector<TSimpleTerm>& t, std::size_t first, std::size_t last, int level, TGrouped& g) {
    const std::vector<TChain> chains = Chains(t, first, last, '-');
    const std::size_t r = chains.size() - 1;
    if (r > 0) Note(g, level + static_cast<int>(r) - 1);
    Extended v = Products(t, chains[0].first, chains[0].second, level + static_cast<int>(r), g);
    for (std::size_t j = 1; j <= r; ++j)
        v = v - Products(t, chains[j].first, chains[j].second, level + static_cast<int>(r - j) + 1, g);
    return v;
}

// Difference chains joined by "+" (to the right): d0 + (d1 + (... + dm)); the top operation is level 1.
TGrouped Group(const std::vector<TSimpleTerm>& t) {
    TGrouped g;
    g.value = RightNested<Differences>(t, Chains(t, 0, t.size() - 1, '+'), 1, g,
                                       [](Extended a, Extended b) { return a + b; });
    if (!std::isfinite(g.value) || std::fabs(g.value) > static_cast<Extended>(DBL_MAX)) g.ok = false;
    return g;
}

// What the document calculation gives for the beginning, without locating an error.
std::optional<double> CalculateBeginning(const std::vector<std::string>& beginning, TKelParser& parser) {
    const std::string text = BuildCalculationText(beginning);
    if (!ExpressionIsValid(parser, text)) return std::nullopt;
    return EvaluateExpression(parser, text);
}

bool HoldsCode(const std::string& code) { return !TrimControlsAndSpaces(code).empty(); }

}  // namespace

std::vector<std::optional<double>> RunningTotals(const std::vector<std::string>& lines, TKelParser& parser,
                                                 std::size_t firstWanted, std::size_t endWanted,
                                                 const std::atomic_bool* cancel) {
    std::vector<std::optional<double>> totals(lines.size());
    TSimpleReader reader(parser);
    bool started = false;  // the first character of the joined codes has been seen
    bool tooDeep = false;  // nesting only grows as terms are added: once beyond the limit, always beyond it
    std::vector<std::string> beginning;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (cancel && cancel->load()) break;
        const std::string code = StripComment(lines[k]);
        beginning.push_back(lines[k]);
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
        if (reader.Simple()) {
            if (tooDeep) continue;
            if (reader.Complete()) {
                const TGrouped grouped = Group(reader.Terms());
                if (grouped.depth > kMaxLevel) {
                    tooDeep = true;
                    continue;
                }
                if (grouped.ok) {
                    totals[k] = static_cast<double>(grouped.value);
                    continue;
                }
            } else if (reader.EndsInOperator()) {
                continue;  // no expression yet
            }
        }
        if (k >= firstWanted && k < endWanted) totals[k] = CalculateBeginning(beginning, parser);
    }
    return totals;
}
