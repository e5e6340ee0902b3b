// Memoised term recognisers: each (span, form) is decided once per compilation, in the order the
// grammar tries them, so the same texts are accepted and split at the same places as a literal reading.
#include "engine/KelRecognisers.h"
#include "engine/KelCharacters.h"

#include <algorithm>
#include <array>

#include "engine/KelExceptions.h"
#include "engine/KelRecogniseNumber.h"

namespace {

int OperatorTable(TKelForm form) {
    switch (form) {
        case kfSum: return nxPlus;
        case kfDifference: return nxMinus;
        case kfProduct: return nxStar;
        case kfQuotient: return nxSlash;
        case kfPower: return nxCaret;
        case kfIntQuotient: return nxDiv;
        case kfRemainder: return nxMod;
        default: return -1;
    }
}

std::uint8_t FormKind(TKelForm form) {
    switch (form) {
        case kfNegation: return kkNegation;
        case kfSum: return kkSum;
        case kfDifference: return kkDifference;
        case kfProduct: return kkProduct;
        case kfIntQuotient: return kkIntQuotient;
        case kfRemainder: return kkRemainder;
        case kfQuotient: return kkQuotient;
        case kfPower: return kkPower;
        case kfCall1: return kkFunction1;
        case kfCall2: return kkFunction2;
        default: return 0;
    }
}

// Forms admissible on each side of an operator besides Variable, Number and Bracket, in trial order.
struct TKelSideForms {
    const TKelForm* forms;
    int count;
};

constexpr TKelForm kSumLeft[] = {kfNegation, kfDifference, kfProduct, kfIntQuotient, kfRemainder,
                                 kfQuotient, kfPower,      kfCall2,   kfCall1};
constexpr TKelForm kSumRight[] = {kfSum,      kfDifference, kfProduct, kfIntQuotient, kfRemainder,
                                  kfQuotient, kfPower,      kfCall2,   kfCall1};
constexpr TKelForm kFactorLeft[] = {kfNegation, kfIntQuotient, kfRemainder, kfQuotient, kfPower, kfCall2, kfCall1};
constexpr TKelForm kFactorRight[] = {kfProduct, kfIntQuotient, kfRemainder, kfQuotient, kfPower, kfCall2, kfCall1};
constexpr TKelForm kDivisorRight[] = {kfPower, kfCall2, kfCall1};
constexpr TKelForm kPowerSide[] = {kfCall2, kfCall1};

template <std::size_t N>
constexpr TKelSideForms Forms(const TKelForm (&forms)[N]) {
    return {forms, static_cast<int>(N)};
}

TKelSideForms SideForms(TKelForm op, bool right) {
    switch (op) {
        case kfSum: return right ? Forms(kSumRight) : Forms(kSumLeft);
        case kfDifference: return right ? Forms(kFactorRight) : Forms(kSumLeft);
        case kfProduct: return right ? Forms(kFactorRight) : Forms(kFactorLeft);
        case kfIntQuotient:
        case kfRemainder:
        case kfQuotient: return right ? Forms(kDivisorRight) : Forms(kFactorLeft);
        default: return Forms(kPowerSide);
    }
}

std::uint64_t MemoKey(TKelForm form, TKelSpan s) {
    return ((static_cast<std::uint64_t>(s.begin) << 36) | (static_cast<std::uint64_t>(s.end) << 4) | form) + 1;
}

// Mixes all bits of a memo key into its first bucket.
std::size_t Bucket(std::uint64_t key, std::size_t mask) {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    key ^= key >> 29;
    return key & mask;
}

}  // namespace

Extended* TKelRecognisers::Variable(TKelSpan s) const {
    if (s.Length() == 0 || static_cast<std::size_t>(s.Length()) > FLongestVariable) return nullptr;
    return FTables.variables.Find(Text(s));
}

bool TKelRecognisers::Number(TKelSpan s, Extended& value) const {
    if (s.Length() == 0) return false;
    if (FFixedNumberFormat) {
        // Cheap rejection before any conversion: a number starts with a sign, digit, point, E or PI.
        const char c = FText[s.begin];
        if (!(KelIsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' || c == 'P')) return false;
    }
    return KelReadNumberWithin(Text(s), FFixedNumberFormat, value);
}

bool TKelRecognisers::Bracket(TKelSpan& s) {
    if (s.Length() < 2 || FText[s.begin] != '(' || FText[s.end - 1] != ')') return false;
    TKelSpan content{s.begin + 1, s.end - 1};
    if (!Term(content)) return false;
    s = content;
    return true;
}

bool TKelRecognisers::Term(TKelSpan& s) {
    if (s.Length() == 0) return false;
    // A span whose first "(" is closed by its last ")" is nothing but a Bracket: no other form can split
    // it. Peeling such pairs in a loop keeps deep bracket nests off the stack.
    TKelSpan core = s;
    // The ")" closing a "(" at i is where the depth first falls back below the depth after the "(".
    while (core.Length() >= 2 && FText[core.begin] == '(' && FNextLower[core.begin + 1] == core.end)
        core = {core.begin + 1, core.end - 1};
    if (core == s) return TermCore(s);
    if (!TermCore(core)) return false;
    s = core;
    return true;
}

bool TKelRecognisers::TermCore(TKelSpan& s) {
    if (s.Length() == 0) return false;
    Extended value;
    if (Number(s, value) || Variable(s)) return true;
    const TKelRecognition r = Recognise(kfTerm, s);
    if (r.ok && r.first.IsSet()) s = r.first;
    return r.ok;
}

bool TKelRecognisers::Side(TKelForm op, bool right, TKelSpan& s) {
    Extended value;
    if (Variable(s) || Number(s, value) || Bracket(s)) return true;
    const TKelSideForms admitted = SideForms(op, right);
    for (int k = 0; k < admitted.count; ++k)
        if (Recognise(admitted.forms[k], s).ok) return true;
    return false;
}

// False when the form certainly does not apply, with no piece written: its operator (or the "(" of a
// call) is absent, or a Negation does not begin with "-".
bool TKelRecognisers::MayHold(TKelForm form, TKelSpan s) const {
    if (s.Length() == 0) return false;
    const int table = OperatorTable(form);
    if (table >= 0) return Next(table, s.begin) < s.end;
    if (form == kfNegation) return FText[s.begin] == '-';
    if (form == kfCall1 || form == kfCall2) return Next(nxOpen, s.begin) < s.end;
    return true;
}

void TKelRecognisers::LookAtWork() {
    if (FWork > FWorkBudget) throw EExpressionTooComplex();
    KelStopIfCancelled(FCancel);
    FNextLook = std::min(FWork + static_cast<std::int64_t>(kKelCancelInterval), FWorkBudget);
}

TKelRecognition TKelRecognisers::Recognise(TKelForm form, TKelSpan s, bool classify) {
    if (!MayHold(form, s)) return {};
    ChargeWork();
    const std::uint64_t key = MemoKey(form, s);
    TKelRecognition found;
    if (LookUp(key, found) && !(classify && found.verdictOnly)) return found;
    // A term being validated only needs the verdict, which is "no" for a span that is not nested or holds
    // a sign or operator where the form cannot have one; such spans need no memo entry.
    const bool verdict = !classify && FPrune && !FHazards->Touches(s.begin, s.end);
    if (verdict && (!Nested(s) || Blocked(form, s))) return {};
    GuardStack();
    found = Compute(form, s, verdict);
    Store(key, found);
    return found;
}

bool TKelRecognisers::Blocked(TKelForm form, TKelSpan s) const {
    switch (form) {
        case kfNegation:
        case kfProduct:
        case kfIntQuotient:
        case kfRemainder:
        case kfQuotient: return SignAfter(s.begin, s.end);
        case kfPower:
        case kfCall1:
        case kfCall2: return SignOrFactorAfter(s.begin, s.end);
        default: return false;
    }
}

// Once the first piece holds what its side cannot hold, every longer first piece holds it too.
bool TKelRecognisers::LeftBlocked(TKelForm form, std::int32_t start, std::int32_t end) const {
    switch (form) {
        case kfProduct:
        case kfIntQuotient:
        case kfRemainder:
        case kfQuotient: return SignAfter(start, end);
        case kfPower: return SignOrFactorAfter(start, end);
        default: return false;
    }
}

bool TKelRecognisers::RightBlocked(TKelForm form, std::int32_t start, std::int32_t end) const {
    switch (form) {
        case kfDifference:
        case kfProduct: return SignAfter(start, end);
        case kfIntQuotient:
        case kfRemainder:
        case kfQuotient:
        case kfPower: return SignOrFactorAfter(start, end);
        default: return false;
    }
}

TKelRecognition TKelRecognisers::Compute(TKelForm form, TKelSpan s, bool verdict) {
    switch (form) {
        case kfNegation: return Negation(s);
        case kfCall1: return Call1(s);
        case kfCall2: return Call2(s);
        case kfTerm: {
            // The forms after Number and Variable, in term-check order; Bracket last, replacing the span.
            static constexpr TKelForm kOrder[] = {kfNegation,  kfSum,      kfDifference, kfProduct, kfIntQuotient,
                                                  kfRemainder, kfQuotient, kfPower,      kfCall2,   kfCall1};
            TKelRecognition r;
            for (TKelForm f : kOrder)
                if (Recognise(f, s).ok) {
                    r.ok = true;
                    return r;
                }
            TKelSpan content = s;
            if (Bracket(content)) {
                r.ok = true;
                r.first = content;
            }
            return r;
        }
        default: return Operator(form, s, verdict);
    }
}

// The last sign (or factor, or word) at the top level of s that a second piece cannot hold blocks every
// split before it. The start returned lies at the top level of s.
std::int32_t TKelRecognisers::FirstUnblocked(TKelForm form, std::int32_t width, TKelSpan s) const {
    std::int32_t from = s.begin;
    // A blocking sign never directly follows an operator, so a split right before it is no candidate.
    auto after = [&](std::int32_t sign) {
        if (sign > s.begin) from = std::max(from, width == 1 ? sign : sign + 1);
    };
    switch (form) {
        case kfDifference:
        case kfProduct: after(FLastSign[s.end]); break;
        case kfIntQuotient:
        case kfRemainder:
        case kfQuotient:
        case kfPower: {
            after(FLastSignOrFactor[s.end]);
            const std::int32_t word = FWordsBlock && !FLastWord.empty() ? FLastWord[s.end] : -1;
            if (word < s.begin) break;
            // A word operator may split at the blocking word itself or overlap its start ("MODIV"); a
            // one-character operator only after the whole word.
            if (width == 1)
                from = std::max(from, word + 3);
            else if (word - 2 > s.begin && KelIsLetter(FText[word - 2]) && KelIsLetter(FText[word - 1]))
                from = std::max(from, word - 2);
            else
                from = std::max(from, word);
            break;
        }
        default: break;
    }
    return from;
}

TKelRecognition TKelRecognisers::Operator(TKelForm form, TKelSpan s, bool verdict) {
    const int table = OperatorTable(form);
    const std::int32_t width = table >= nxDiv ? 3 : 1;
    TKelRecognition r;
    r.verdictOnly = verdict;
    std::int32_t start = s.begin;
    std::int32_t candidate = 0, lastCandidate = 0;  // the candidates at the top level of s, when validating
    if (verdict) {
        // An operator at the first position ends the search before any later one is tried.
        if (width == 1 && form != kfDifference && Next(table, s.begin) == s.begin) return r;
        PrepareCandidates(table);
        start = FirstUnblocked(form, width, s);
        if (form == kfPower) {
            // Neither side holds a "^" outside brackets: only a span with one such "^" can split there.
            if (FLastCaret.empty()) return r;
            const std::int32_t caret = FLastCaret[s.end];
            if (caret < s.begin || FLastCaret[caret] >= s.begin) return r;
            start = std::max(start, caret);
        }
        const std::int32_t group = FDepth[s.begin] - FMinDepth;
        candidate = FNextCandidate[table].First(group, start);
        lastCandidate = FNextCandidate[table].End(group);
    }
    for (std::int32_t from = start;; ++from) {
        // A validated span is nested: only top-level splits can leave both pieces balanced.
        std::int32_t p;
        if (verdict)
            p = candidate < lastCandidate ? FNextCandidate[table].At(candidate++) : FSize;
        else
            p = Next(table, from);
        from = p;
        if (width == 1) {
            if (p >= s.end - 1) return r;
            if (p == s.begin) {
                if (form != kfDifference) return r;
                continue;
            }
        } else {
            // "DIV" and "MOD" are found anywhere, also inside longer words; one at the start is skipped.
            if (p > s.end - 3) return r;
            if (p == s.begin) continue;
        }
        if (verdict) {
            if (LeftBlocked(form, s.begin, p)) return r;
            if (RightBlocked(form, p + width, s.end)) continue;
        }
        r.first = {s.begin, p};
        r.second = {p + width, s.end};
        r.wroteFirst = r.wroteSecond = true;
        if (Balanced(r.first) && Balanced(r.second) && Side(form, false, r.first) && Side(form, true, r.second)) break;
        // A Sum's first piece holds no "+" that stands as an operator: once the split passes one, every
        // later first piece holds it.
        if (verdict && form == kfSum && OperatorPlus(p)) return r;
    }
    r.ok = true;
    r.verdictOnly = false;
    r.kind = FormKind(form);
    if (form == kfPower) {
        Extended exponent;
        if (Number(r.second, exponent)) r.kind = KelPowerKind(exponent);
    }
    return r;
}

TKelRecognition TKelRecognisers::Negation(TKelSpan s) {
    TKelRecognition r;
    r.first = {s.begin + 1, s.end};
    r.wroteFirst = true;
    r.ok = Bracket(r.first) || Variable(r.first) || Recognise(kfPower, r.first).ok || Recognise(kfCall2, r.first).ok ||
           Recognise(kfCall1, r.first).ok;
    r.kind = kkNegation;
    return r;
}

TKelRecognition TKelRecognisers::Call1(TKelSpan s) {
    TKelRecognition r;
    const std::int32_t p = Next(nxOpen, s.begin);
    if (p == s.begin || static_cast<std::size_t>(p - s.begin) > FLongestFunction1 ||
        !FTables.functions1.Find(Text({s.begin, p})))
        return r;
    if (FText[s.end - 1] != ')') return r;
    r.first = {p + 1, s.end - 1};
    r.wroteFirst = true;
    TKelSpan rest{p, s.end};
    if (Bracket(rest)) {
        r.first = rest;
        r.ok = true;
        r.kind = kkFunction1;
    }
    return r;
}

TKelRecognition TKelRecognisers::Call2(TKelSpan s) {
    TKelRecognition r;
    const std::int32_t p = Next(nxOpen, s.begin);
    if (p == s.begin || FText[s.end - 1] != ')' || static_cast<std::size_t>(p - s.begin) > FLongestFunction2 ||
        !FTables.functions2.Find(Text({s.begin, p})))
        return r;
    const TKelSpan arguments{p + 1, s.end - 1};
    for (std::int32_t from = arguments.begin;;) {
        const std::int32_t q = Next(nxComma, from);
        if (q >= arguments.end - 1 || q == arguments.begin) return r;
        r.first = {arguments.begin, q};
        r.wroteFirst = true;
        if (Term(r.first)) {
            r.second = {q + 1, arguments.end};
            r.wroteSecond = true;
            if (Term(r.second)) {
                r.ok = true;
                r.kind = kkFunction2;
                return r;
            }
        }
        from = q + 1;
    }
}

bool TKelRecognisers::LookUp(std::uint64_t key, TKelRecognition& found) const {
    const std::size_t mask = FKeys.size() - 1;
    for (std::size_t k = Bucket(key, mask);; k = (k + 1) & mask) {
        if (FKeys[k] == key) {
            found = FResults[FSlots[k]];
            return true;
        }
        if (FKeys[k] == 0) return false;
    }
}

void TKelRecognisers::Store(std::uint64_t key, const TKelRecognition& r) {
    {
        const std::size_t mask = FKeys.size() - 1;
        for (std::size_t k = Bucket(key, mask); FKeys[k]; k = (k + 1) & mask)
            if (FKeys[k] == key) {
                FResults[FSlots[k]] = r;  // an exact result replacing a verdict
                return;
            }
    }
    if ((FResults.size() + 1) * 2 > FKeys.size()) {
        std::vector<std::uint64_t> keys(FKeys.size() * 2, 0);
        std::vector<std::uint32_t> slots(FKeys.size() * 2, 0);
        const std::size_t mask = keys.size() - 1;
        for (std::size_t old = 0; old < FKeys.size(); ++old) {
            if (!FKeys[old]) continue;
            std::size_t k = Bucket(FKeys[old], mask);
            while (keys[k]) k = (k + 1) & mask;
            keys[k] = FKeys[old];
            slots[k] = FSlots[old];
        }
        FKeys.swap(keys);
        FSlots.swap(slots);
    }
    const std::size_t mask = FKeys.size() - 1;
    std::size_t k = Bucket(key, mask);
    while (FKeys[k]) k = (k + 1) & mask;
    FKeys[k] = key;
    FSlots[k] = static_cast<std::uint32_t>(FResults.size());
    FResults.push_back(r);
}

void TKelRecognisers::GuardStack() const {
    const auto* here = static_cast<const char*>(__builtin_frame_address(0));
    if (here < FStackFloor) throw ETooManyNestings();
}
