// A slow, literal reading of the term recognisers: no memo, no pruning, every candidate validated in
// full. Exponential on long texts; the tests compare the real recognisers with it on short ones.
#pragma once

#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/KelExceptions.h"
#include "engine/KelTypes.h"

namespace literal {

// The kinds of term the recognisers look for; callers try them in a fixed order, and the first
// match wins.
enum class Form { Negation, Sum, Difference, Product, IntQuotient, Remainder, Quotient, Power, Call1, Call2 };

class Grammar {
public:
    Grammar(const TKelNameTables& tables, bool fixedNumberFormat) : FTables(tables), FFixed(fixedNumberFormat) {}

    // A variable is a non-empty text that the variable table finds.
    bool Variable(const std::string& t) const { return !t.empty() && FTables.variables.Find(t) != nullptr; }

    bool Number(const std::string& t, Extended& value) const {
        // PI and -PI are read before any conversion, in either number format.
        if (t == "PI") return value = 3.14159265358979323846264338327950288L, true;
        if (t == "-PI") return value = -3.14159265358979323846264338327950288L, true;
        // Without the fixed format, the C library reads the text in the current locale.
        if (!FFixed) return Convert(t, false, value);
        std::size_t k = 0;
        // Fixed format allows an optional sign, digits, an optional point with digits, and an
        // optional exponent with its own sign and at least one digit, then nothing more. "1E"
        // fails for want of exponent digits, and "1.2.3" stops at the second point and fails the
        // end check.
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        if (k == t.size()) return false;  // "", "+" and "-" are no numbers
        const std::size_t mantissa = k;
        while (k < t.size() && IsDigit(t[k])) ++k;
        if (k < t.size() && t[k] == '.') {
            ++k;
            while (k < t.size() && IsDigit(t[k])) ++k;
        }
        const std::size_t mantissaEnd = k;
        if (k < t.size() && (t[k] == 'E' || t[k] == 'e')) {
            ++k;
            if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
            const std::size_t digits = k;
            while (k < t.size() && IsDigit(t[k])) ++k;
            if (k == digits) return false;
        }
        if (k != t.size()) return false;
        // A leading 0 gives an empty mantissa (or "." alone) the value 0 and changes no other value.
        std::string text =
            t.substr(0, mantissa) + "0" + t.substr(mantissa, mantissaEnd - mantissa) + t.substr(mantissaEnd);
        // The C locale makes '.' the decimal point whatever the current locale is.
        return Convert(text, true, value);
    }

    // Strips one pair of outer brackets in place, but only when the content is a term. The check
    // may strip further brackets inside, so "((4))" becomes "4".
    bool Bracket(std::string& t) {
        if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
        std::string content = t.substr(1, t.size() - 2);
        if (!TermCheck(content)) return false;
        t = content;
        return true;
    }

    // A term is a number, a variable, any recognised form or a bracketed term. Unlike Classify,
    // this tries the two-argument call before the one-argument one, and it may strip brackets from
    // t.
    bool TermCheck(std::string& t) {
        if (t.empty()) return false;
        Extended v;
        std::string p1 = " ", p2 = " ";
        std::uint8_t kind;
        if (Number(t, v) || Variable(t)) return true;
        for (Form f : {Form::Negation, Form::Sum, Form::Difference, Form::Product, Form::IntQuotient, Form::Remainder,
                       Form::Quotient, Form::Power, Form::Call2, Form::Call1})
            if (Recognise(f, t, p1, p2, kind)) return true;
        return Bracket(t);
    }

    // One form; p1 and p2 receive what the recogniser writes, kind the operation kind on success.
    bool Recognise(Form f, const std::string& t, std::string& p1, std::string& p2, std::uint8_t& kind) {
        // kind is set before each try and so changes even when the form fails; callers read it
        // only after a match.
        switch (f) {
            case Form::Negation: kind = kkNegation; return Negation(t, p1);
            case Form::Sum: kind = kkSum; return CharOperator('+', f, t, p1, p2);
            case Form::Difference: kind = kkDifference; return CharOperator('-', f, t, p1, p2);
            case Form::Product: kind = kkProduct; return CharOperator('*', f, t, p1, p2);
            case Form::IntQuotient: kind = kkIntQuotient; return WordOperator("DIV", f, t, p1, p2);
            case Form::Remainder: kind = kkRemainder; return WordOperator("MOD", f, t, p1, p2);
            case Form::Quotient: kind = kkQuotient; return CharOperator('/', f, t, p1, p2);
            case Form::Power: {
                if (!CharOperator('^', f, t, p1, p2)) return false;
                Extended v;
                // The power kind comes from the exponent text, which the right-side check may
                // already have stripped of brackets: "2^(3)" sees "3" and is a cube.
                kind = Number(p2, v) ? PowerKind(v) : static_cast<std::uint8_t>(kkPower);
                return true;
            }
            case Form::Call1: kind = kkFunction1; return Call1(t, p1);
            case Form::Call2: kind = kkFunction2; return Call2(t, p1, p2);
        }
        return false;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static bool Convert(const std::string& t, bool classic, Extended& value) {
        // The C locale is made once and kept for all calls.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        char* end;
        // errno is cleared so that an ERANGE can only come from this conversion.
        errno = 0;
        const Extended v = classic ? strtold_l(t.c_str(), &end, c) : strtold(t.c_str(), &end);
        // The whole text must be read, and empty text is never a number.
        if (t.empty() || end != t.c_str() + t.size()) return false;
        // Only an overflow to infinity throws; an underflow keeps its small or zero value.
        if (errno == ERANGE && std::isinf(v)) throw EOverflow();
        value = v;
        return true;
    }

    static std::uint8_t PowerKind(Extended v) {
        // NaN and magnitudes of 2^63 or more, infinities included, cannot be truncated to 64 bits
        // and throw.
        if (std::isnan(v) || v >= 9223372036854775808.0L || v <= -9223372036854775808.0L) throw EInvalidOp();
        const std::int64_t whole = static_cast<std::int64_t>(v);
        // Only the low 32 bits are kept as the exponent. 2^32 + 2 gives n = 2 and 2^31 gives
        // INT32_MIN; in both cases v no longer equals n, and the general power is chosen. -2^31
        // equals INT32_MIN exactly and stays an integer power.
        const std::int32_t n = static_cast<std::int32_t>(whole & 0xFFFFFFFF);
        if (v != n) return kkPower;
        return n == 2 ? kkSquare : n == 3 ? kkCube : n == 4 ? kkFourthPower : kkIntPower;
    }

    // Counts brackets only; it does not check that each ')' follows its '('.
    static bool Balanced(const std::string& t) {
        std::ptrdiff_t open = 0, close = 0;
        for (char c : t) open += c == '(', close += c == ')';
        return open == close;
    }

    // Decides whether piece may stand on the given side of op. Variables, numbers and bracketed
    // terms always may. Bracket strips piece in place, so the caller's part loses its outer
    // brackets.
    bool Side(Form op, bool right, std::string& piece) {
        Extended v;
        if (Variable(piece) || Number(piece, v) || Bracket(piece)) return true;
        std::string p1 = " ", p2 = " ";
        std::uint8_t kind;
        auto is = [&](Form f) { return Recognise(f, piece, p1, p2, kind); };
        switch (op) {
            case Form::Sum:
            case Form::Difference:
                // Left of + or -, any form but a sum may stand, a difference included, so "8-4-2"
                // is (8-4)-2. A negation may stand only on a left side.
                if (!right)
                    return is(Form::Negation) || is(Form::Difference) || is(Form::Product) || is(Form::IntQuotient) ||
                           is(Form::Remainder) || is(Form::Quotient) || is(Form::Power) || is(Form::Call2) ||
                           is(Form::Call1);
                // Right of +, a sum or difference may stand. Right of -, neither may, so "8-4-2"
                // cannot split at its first minus.
                if (op == Form::Sum && is(Form::Sum)) return true;
                if (op == Form::Sum && is(Form::Difference)) return true;
                return is(Form::Product) || is(Form::IntQuotient) || is(Form::Remainder) || is(Form::Quotient) ||
                       is(Form::Power) || is(Form::Call2) || is(Form::Call1);
            case Form::Product:
                // Left of '*' no product may stand, though a quotient may, so "8/4*2" is (8/4)*2
                // and products chain to the right.
                if (!right)
                    return is(Form::Negation) || is(Form::IntQuotient) || is(Form::Remainder) || is(Form::Quotient) ||
                           is(Form::Power) || is(Form::Call2) || is(Form::Call1);
                return is(Form::Product) || is(Form::IntQuotient) || is(Form::Remainder) || is(Form::Quotient) ||
                       is(Form::Power) || is(Form::Call2) || is(Form::Call1);
            case Form::IntQuotient:
            case Form::Remainder:
            case Form::Quotient:
                if (!right)
                    return is(Form::Negation) || is(Form::IntQuotient) || is(Form::Remainder) || is(Form::Quotient) ||
                           is(Form::Power) || is(Form::Call2) || is(Form::Call1);
                // Right of DIV, MOD and '/' only a power or a call may stand, so "8/4/2" and
                // "8DIV2DIV2" group to the left.
                return is(Form::Power) || is(Form::Call2) || is(Form::Call1);
            // Both sides of a power take only atoms and calls. So "2^3^2" is refused, and "-2^2"
            // must be read as a negation of 2^2.
            default: return is(Form::Call2) || is(Form::Call1);
        }
    }

    // The shared one-character search, positions counted from 1 as the grammar states it.
    bool CharOperator(char op, Form f, const std::string& t, std::string& p1, std::string& p2) {
        // position is where the scan starts, and each failed split moves it past the operator
        // found.
        std::size_t position = 1;
        for (;;) {
            std::size_t p = 0;
            for (std::size_t k = position; k <= t.size(); ++k)
                if (t[k - 1] == op) {
                    p = k;
                    break;
                }
            if (p == 0) return false;
            // An operator in last place fails the form, so "5+" is no sum.
            if (p == t.size()) return false;
            // In first place only '-' is passed over, as a sign; "+5+2" fails at once on its
            // leading '+'.
            if (p == 1) {
                if (op != '-') return false;
                position = 2;
                continue;
            }
            p1 = t.substr(0, p - 1);
            p2 = t.substr(p);
            // p1 and p2 stay written after a failed candidate, so an error reports the last split
            // tried.
            if (Balanced(p1) && Balanced(p2) && Side(f, false, p1) && Side(f, true, p2)) return true;
            position = p + 1;
        }
    }

    // Works like CharOperator for the three-letter words: a word at the start of the text is
    // skipped, and p2 begins after the third letter.
    bool WordOperator(const char* word, Form f, const std::string& t, std::string& p1, std::string& p2) {
        for (std::size_t start = 0;;) {
            const std::size_t p = t.find(word, start);
            if (p == std::string::npos) return false;
            start = p + 1;
            if (p == 0) continue;
            p1 = t.substr(0, p);
            p2 = t.substr(p + 3);
            if (Balanced(p1) && Balanced(p2) && Side(f, false, p1) && Side(f, true, p2)) return true;
        }
    }

    // The operand after '-' must be a bracketed term, a variable, a power or a call. "-5" is read
    // as a number before this form is tried, and in "--5" the operand "-5" fits none of these.
    bool Negation(const std::string& t, std::string& p1) {
        if (t.empty() || t[0] != '-') return false;
        p1 = t.substr(1);
        std::string a = " ", b = " ";
        std::uint8_t kind;
        return Bracket(p1) || Variable(p1) || Recognise(Form::Power, p1, a, b, kind) ||
               Recognise(Form::Call2, p1, a, b, kind) || Recognise(Form::Call1, p1, a, b, kind);
    }

    // The name before the first '(' must be a one-argument function, and the rest must be one
    // bracketed term. p1 first gets the raw argument text so that an error names it, "" for
    // "SIN()". After a match it holds the stripped argument.
    bool Call1(const std::string& t, std::string& p1) {
        const std::size_t p = t.find('(');
        if (p == std::string::npos || p == 0 || !FTables.functions1.Find(t.substr(0, p))) return false;
        if (t.back() != ')') return false;
        p1 = t.substr(p + 1, t.size() - p - 2);
        std::string rest = t.substr(p);
        if (!Bracket(rest)) return false;
        p1 = rest;
        return true;
    }

    // The arguments are split at each comma from the left until both halves are terms, and p2 is
    // written only after p1 passes.
    bool Call2(const std::string& t, std::string& p1, std::string& p2) {
        const std::size_t p = t.find('(');
        if (p == std::string::npos || p == 0 || t.back() != ')' || !FTables.functions2.Find(t.substr(0, p)))
            return false;
        const std::string arguments = t.substr(p + 1, t.size() - p - 2);
        std::size_t position = 1;
        for (;;) {
            // find gives npos when no comma is left, and npos + 1 wraps to 0, so q is the comma's
            // 1-based place. A comma first or last, or none at all, ends the search. "MAX(1,2,3)"
            // tries 1 | 2,3 and then 1,2 | 3, failing on the second because "1,2" is no term.
            const std::size_t q = arguments.find(',', position - 1) + 1;  // 0 when there is none
            if (q == 0 || q == arguments.size() || q == 1) return false;
            p1 = arguments.substr(0, q - 1);
            if (TermCheck(p1)) {
                p2 = arguments.substr(q);
                if (TermCheck(p2)) return true;
            }
            position = q + 1;
        }
    }

    const TKelNameTables FTables;  // a copy: it only holds references
    // Chooses between the fixed number syntax and the C library's conversion.
    bool FFixed;
};

}  // namespace literal
