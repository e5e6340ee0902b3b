// The long-integer operations done literally, one digit at a time as on paper: slow, but simple
// enough to check by eye, and the yardstick the fast implementations are compared with.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace reference {

// Any character that is not a digit, such as a point or a sign, counts as 0.
inline int DigitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

inline std::string TextBefore(const std::string& s, const std::string& sep) {
    const size_t at = s.find(sep);
    // With no separator the result is empty, not the whole string, so callers append a point first
    // to make "12" give "12" here.
    return at == std::string::npos ? std::string() : s.substr(0, at);
}

inline std::string TextAfter(const std::string& s, const std::string& sep) {
    const size_t at = s.find(sep);
    return at == std::string::npos ? std::string() : s.substr(at + sep.size());
}

inline bool HasPoint(const std::string& s) { return s.find('.') != std::string::npos; }

// Leading "0"s, trailing "0"s (only fraction zeros when a point is present), a final point; "0" in front
// of a leading point; "0" for nothing.
inline std::string Canonical(std::string s) {
    // find_first_not_of gives npos for an all-zero string; the min clamps it to the size, so "000"
    // becomes empty and later "0".
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    if (HasPoint(s))
        while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Example: "0.50" loses its leading zero to ".50", its fraction zero to ".5", then becomes
    // "0.5".
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    return s.empty() ? "0" : s;
}

inline std::string NormaliseNumber(const std::string& in) {
    std::string s;
    for (char c : in) s += c == '.' ? '.' : static_cast<char>('0' + DigitOf(c));
    return Canonical(s);
}

// Together with SignificantDigits this splits a number into digits and a power of ten: "1.25"
// gives 2, "1200" gives -2 (digits "12"), "0.05" gives 2 (digits "5").
inline long DecimalScale(const std::string& s) {
    if (HasPoint(s)) return static_cast<long>(TextAfter(s, ".").size());
    long zeros = 0;
    for (auto it = s.rbegin(); it != s.rend() && *it == '0'; ++it) ++zeros;
    return -zeros;
}

inline std::string SignificantDigits(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '.') out += c;
    out.erase(0, std::min(out.find_first_not_of('0'), out.size()));
    while (!out.empty() && out.back() == '0') out.pop_back();
    return out;
}

inline std::string MultiplyByDigit(const std::string& s, int d) {
    std::string out;
    int carry = 0;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        const int v = carry + d * DigitOf(*it);
        out += static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    if (carry != 0) out += static_cast<char>('0' + carry);
    return {out.rbegin(), out.rend()};
}

inline std::string PadLeft(const std::string& s, size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// Both operands brought to the same columns: integer parts padded left, fractions padded right.
inline void AlignColumns(std::string& a, std::string& b) {
    std::string ai = TextBefore(a, "."), af = TextAfter(a, ".");
    std::string bi = TextBefore(b, "."), bf = TextAfter(b, ".");
    // Example: "3.5" and "12.25" become "03.50" and "12.25". Both must already contain a point,
    // since TextBefore and TextAfter return empty without one.
    ai = PadLeft(ai, bi.size());
    bi = PadLeft(bi, ai.size());
    af.resize(std::max(af.size(), bf.size()), '0');
    bf.resize(af.size(), '0');
    a = ai + "." + af;
    b = bi + "." + bf;
}

inline std::string Add(std::string a, std::string b) {
    if (!HasPoint(a)) a += '.';
    if (!HasPoint(b)) b += '.';
    AlignColumns(a, b);
    std::string out;  // built from the right, then turned round
    int carry = 0;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') {
            out += '.';
            continue;
        }
        const int sum = DigitOf(a[i]) + DigitOf(b[i]) + carry;
        out += static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    if (carry != 0) out += static_cast<char>('0' + carry);
    return Canonical({out.rbegin(), out.rend()});
}

inline std::string Subtract(std::string a, std::string b) {
    a = NormaliseNumber(a);
    b = NormaliseNumber(b);
    if (!HasPoint(a)) a += '.';
    if (!HasPoint(b)) b += '.';
    const std::string ai = TextBefore(a, "."), bi = TextBefore(b, ".");
    a = PadLeft(ai, bi.size()) + "." + TextAfter(a, ".");
    b = PadLeft(bi, ai.size()) + "." + TextAfter(b, ".");
    // With integer parts padded to equal width, string order matches numeric order for these
    // canonical operands: "12." is greater than "03.5", so the larger magnitude becomes the
    // minuend.
    const bool negative = b > a;
    std::string minuend = negative ? b : a, subtrahend = negative ? a : b;
    AlignColumns(minuend, subtrahend);
    std::string out;  // built from the right, then turned round
    int borrow = 0;
    for (size_t i = minuend.size(); i-- > 0;) {
        if (minuend[i] == '.') {
            out += '.';
            continue;
        }
        const int d = DigitOf(minuend[i]) - DigitOf(subtrahend[i]) + borrow;
        out += static_cast<char>('0' + (d >= 0 ? d : d + 10));
        borrow = d >= 0 ? 0 : -1;
    }
    out = Canonical({out.rbegin(), out.rend()});
    return negative ? "-" + out : out;
}

inline std::string Multiply(std::string a, std::string b) {
    if (!HasPoint(a)) a += '.';
    if (!HasPoint(b)) b += '.';
    // Fraction digits of a product add up: 1.5 × 0.25 multiplies 15 by 025 to 375 and puts 3
    // digits after the point, giving "0.375".
    const size_t fraction = TextAfter(a, ".").size() + TextAfter(b, ".").size();
    a.erase(a.find('.'), 1);
    b.erase(b.find('.'), 1);
    std::string total;
    for (size_t k = 0; k < b.size(); ++k) {
        const std::string partial = MultiplyByDigit(a, DigitOf(b[b.size() - 1 - k])) + std::string(k, '0');
        total = Add(total, partial);
    }
    // Padding lets the point go in when the product has fewer digits than the fraction: 0.5 × 0.1
    // gives "5", padded to "05", then ".05" and "0.05".
    total = PadLeft(total, fraction);
    total.insert(total.size() - fraction, ".");
    return Canonical(total);
}

// "The longer string is greater; at equal length the character order decides."
inline bool Greater(const std::string& x, const std::string& y) {
    if (x.size() != y.size()) return x.size() > y.size();
    return x > y;
}

inline std::string Divide(const std::string& dividend, const std::string& divisor, long budget) {
    const std::string A = NormaliseNumber(dividend), B = NormaliseNumber(divisor);
    long e = DecimalScale(A) - DecimalScale(B);
    const std::string a = SignificantDigits(A), b = SignificantDigits(B);
    if (b.empty() || a.empty()) return "0";
    const long la = static_cast<long>(a.size());

    long p = 0;
    std::string r;
    auto takePosition = [&] {
        ++p;
        if (p > la) {
            r += '0';
            ++e;
        } else {
            r += a[static_cast<size_t>(p - 1)];
        }
    };
    for (size_t i = 0; i < b.size(); ++i) takePosition();
    // A first slice smaller than the divisor takes one more digit, so the first quotient digit is
    // not 0: for 1 ÷ 4, "1" becomes "10".
    if (r < b) takePosition();

    std::string q;
    while (static_cast<long>(q.size()) < budget) {
        const int r0 = r[0] - '0', b0 = b[0] - '0';
        // The trial digit is guessed from leading digits and may be too big; the next line lowers
        // it until b times it fits in r. For r "10" and b "4": 10 / 4 = 2.
        int trial = r0 > b0 ? r0 / b0 : (r.size() >= 2 ? r0 * 10 + (r[1] - '0') : r0) / b0;
        while (Greater(Multiply(b, std::to_string(trial)), r)) --trial;
        q += std::to_string(trial);
        r = Subtract(r, Multiply(b, std::to_string(trial)));
        if (r == "0" && p > la) {
            ++e;
            break;
        }
        // A zero remainder is cleared so the next digit does not follow a leading 0; Greater ranks
        // by length first, so "05" would rank above "8".
        if (r == "0") r.clear();
        ++p;
        if (p > la) {
            r += '0';
            ++e;
        } else {
            r += a[static_cast<size_t>(p - 1)];
        }
    }
    // Digits of a not yet brought down add integer places: 123 ÷ 1 with budget 1 stops with q "1"
    // and p 2, so e becomes -2 and the result "100"; digits past the budget are dropped, not
    // rounded.
    e -= p <= la ? (la - p) + 1 : 1;
    // Trailing quotient zeros move into e: 105 ÷ 5 arrives here with q "210" and e 1, which become
    // "21" and e 0.
    while (!q.empty() && q.back() == '0') {
        q.pop_back();
        --e;
    }
    const long n = static_cast<long>(q.size());
    std::string out;
    // e is now the count of fraction digits: for 1 ÷ 4, q "25" with e 2 gives ".25" and then
    // "0.25"; a negative e appends zeros.
    if (e > n) {
        out = "." + std::string(static_cast<size_t>(e - n), '0') + q;
    } else if (e > 0) {
        out = q.substr(0, static_cast<size_t>(n - e)) + "." + q.substr(static_cast<size_t>(n - e));
    } else {
        out = q + std::string(static_cast<size_t>(-e), '0');
    }
    if (out.front() == '.') out.insert(0, "0");
    return out;
}

}  // namespace reference
