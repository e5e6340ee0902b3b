// Exact arithmetic for checking the long-integer window: decimal texts as GMP rationals.
#pragma once

#include <gmp.h>

#include <QRegularExpression>
#include <QString>

#include <string>

// A rational that frees itself.
struct TRational {
    mpq_t q;
    TRational() { mpq_init(q); }
    ~TRational() { mpq_clear(q); }
    TRational(const TRational&) = delete;
    TRational& operator=(const TRational&) = delete;
};

// "-12.50" as 25/2; the text must be digits with at most one point and an optional "-" in front.
inline void ReadDecimal(const QString& text, TRational& out) {
    const bool negative = text.startsWith('-');
    const QString body = negative ? text.mid(1) : text;
    const qsizetype point = body.indexOf('.');
    const QString digits = point < 0 ? body : body.left(point) + body.mid(point + 1);
    const qsizetype fraction = point < 0 ? 0 : body.size() - point - 1;
    const std::string numerator = digits.isEmpty() ? std::string("0") : digits.toStdString();
    const std::string denominator = "1" + std::string(size_t(fraction), '0');
    mpq_set_str(out.q, (numerator + "/" + denominator).c_str(), 10);
    mpq_canonicalize(out.q);
    if (negative) mpq_neg(out.q, out.q);
}

// The form every result of the window has: no leading zeros, no trailing fraction zeros, "0" for zero.
inline bool IsCanonicalDecimal(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^(0|-?(0\.\d*[1-9]|[1-9]\d*(\.\d*[1-9])?))$)"));
    return form.match(text).hasMatch();
}

// 10^exponent as a rational (a negative exponent gives 1/10^-exponent).
inline void PowerOfTen(long exponent, TRational& out) {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_set_z(out.q, power);
    if (exponent < 0) mpq_inv(out.q, out.q);
    mpz_clear(power);
}

// True when `quotient` is a / b (both positive) cut toward zero after `digits` significant digits: it lies
// within one unit of its last digit below the exact quotient, and is a whole number of such units.
inline bool IsTruncatedQuotient(const TRational& a, const TRational& b, const TRational& quotient, long digits) {
    TRational exact, unit, difference, units;
    mpq_div(exact.q, a.q, b.q);
    // The exponent of the exact quotient's first significant digit.
    long first = 0;
    TRational power;
    PowerOfTen(first, power);
    while (mpq_cmp(exact.q, power.q) >= 0) PowerOfTen(++first, power);
    PowerOfTen(first - 1, power);
    while (mpq_cmp(exact.q, power.q) < 0) PowerOfTen(--first - 1, power);
    // first now satisfies 10^(first-1) <= exact < 10^first.
    PowerOfTen(first - digits, unit);
    mpq_sub(difference.q, exact.q, quotient.q);
    if (mpq_sgn(difference.q) < 0 || mpq_cmp(difference.q, unit.q) >= 0) return false;
    mpq_div(units.q, quotient.q, unit.q);
    return mpz_cmp_ui(mpq_denref(units.q), 1) == 0;
}
