// The term recognisers of the expression grammar, memoised over spans of one prepared text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KelCancel.h"
#include "engine/KelExceptions.h"
#include "engine/KelPositionTables.h"
#include "engine/KelPruningHazards.h"
#include "engine/KelTypes.h"

// A half-open range of positions in the prepared text. An unset piece (the single space a term's piece
// fields start with) has begin < 0.
struct TKelSpan {
    std::int32_t begin = -1;
    std::int32_t end = -1;
    bool IsSet() const { return begin >= 0; }
    std::int32_t Length() const { return end - begin; }
    bool operator==(const TKelSpan&) const = default;
};

// The characters and words whose next occurrence the recognisers look up.
enum TKelSearchTable : int { nxPlus, nxMinus, nxStar, nxSlash, nxCaret, nxComma, nxOpen, nxDiv, nxMod, nxCount };

enum TKelForm : std::uint8_t {
    kfNegation,
    kfSum,
    kfDifference,
    kfProduct,
    kfIntQuotient,
    kfRemainder,
    kfQuotient,
    kfPower,
    kfCall1,
    kfCall2,
    kfTerm,
    kfFormCount,
};

// What a form recogniser found. On success the pieces are the operands (a Bracket piece already replaced
// by its content); on failure they hold what the recogniser wrote last, for the syntax-error message.
struct TKelRecognition {
    bool ok = false;
    std::uint8_t kind = 0;  // the operation kind on success (Power: 9 to 13)
    bool wroteFirst = false;
    bool wroteSecond = false;
    bool verdictOnly = false;  // failure pieces not worked out (the span was only being validated)
    TKelSpan first, second;
};

// Position tables and memo of one compilation. Each thread keeps one set between compilations, so that
// their memory stays mapped instead of being faulted in afresh for every long expression.
struct TKelSpanTables {
    std::vector<std::int32_t> depth, nextLower, nextSign, nextSignOrFactor, stack, bySign, bySignOrFactor;
    std::array<TKelPositionSet, 9> next;
    std::array<TKelPositionsByDepth, 9> nextCandidate;
    std::vector<std::int32_t> lastSign, lastSignOrFactor, lastWord, lastCaret, byDepth;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> slots;
    std::vector<TKelRecognition> results;
    bool busy = false;
};

class TKelRecognisers {
public:
    // text must be prepared: upper case, no blank, as many "(" as ")".
    TKelRecognisers(std::string text, const TKelNameTables& tables, bool fixedNumberFormat);
    TKelRecognisers(const TKelRecognisers&) = delete;
    TKelRecognisers& operator=(const TKelRecognisers&) = delete;

    std::string_view Text(TKelSpan s) const { return std::string_view(FText).substr(s.begin, s.Length()); }
    TKelSpan Whole() const { return {0, static_cast<std::int32_t>(FText.size())}; }
    // Recognising raises EEvaluationCancelled once this flag is set.
    void SetCancel(TKelCancel cancel) { FCancel = cancel; }

    Extended* Variable(TKelSpan s) const;
    bool Number(TKelSpan s, Extended& value) const;
    // The Bracket form: on success s becomes the content, with every further enclosing bracket removed.
    bool Bracket(TKelSpan& s);
    // One form with operands. A term being classified (not merely validated) passes classify, so that
    // every candidate split is tried and the piece outputs come out as the message needs them.
    TKelRecognition Recognise(TKelForm form, TKelSpan s, bool classify = false);

private:
    // Term check; on success s is replaced by the content when the span is a term only as a Bracket.
    bool Term(TKelSpan& s);
    bool TermCore(TKelSpan& s);
    bool Side(TKelForm op, bool right, TKelSpan& s);
    TKelRecognition Compute(TKelForm form, TKelSpan s, bool verdict);
    TKelRecognition Operator(TKelForm form, TKelSpan s, bool verdict);
    TKelRecognition Negation(TKelSpan s);
    TKelRecognition Call1(TKelSpan s);
    TKelRecognition Call2(TKelSpan s);

    bool Balanced(TKelSpan s) const { return FDepth[s.begin] == FDepth[s.end]; }
    // Every term is properly nested; a span whose bracket depth dips below its start or does not
    // return to it is no term of any form.
    bool Nested(TKelSpan s) const { return Balanced(s) && FNextLower[s.begin] > s.end; }
    std::int32_t Next(int table, std::int32_t from) const {
        const TKelPositionSet& next = FNext[table];
        return next.Held() ? next.NextFrom(from) : FSize;
    }
    bool MayHold(TKelForm form, TKelSpan s) const;
    // A top-level sign (or, with products, a "*" or "/") where no term of the form can have one.
    bool SignAfter(std::int32_t start, std::int32_t end) const { return FNextSign[start] < end; }
    bool SignOrFactorAfter(std::int32_t start, std::int32_t end) const { return FNextSignOrFactor[start] < end; }
    bool Blocked(TKelForm form, TKelSpan s) const;
    // A "+" at k that follows no operator, sign, exponent or white space: a Sum's operator, never a sign.
    bool OperatorPlus(std::int32_t k) const;
    bool LeftBlocked(TKelForm form, std::int32_t start, std::int32_t end) const;
    // The first position from which a split of s can leave its second piece free of what that side
    // cannot hold; candidates before it need not be tried.
    std::int32_t FirstUnblocked(TKelForm form, std::int32_t width, TKelSpan s) const;
    void PrepareCandidates(int table);
    void BuildNextTables();
    bool RightBlocked(TKelForm form, std::int32_t start, std::int32_t end) const;
    bool LookUp(std::uint64_t key, TKelRecognition& found) const;
    void Store(std::uint64_t key, const TKelRecognition& r);
    // Deeply nested input recurses once per level; it ends in the engine's exception, not a crash.
    void GuardStack() const;
    // Counts the recognitions asked for in a text that holds a raising number, where spans reaching it are
    // read without pruning; past the budget the text is refused as too complex rather than read for minutes.
    // Every kKelCancelInterval recognitions the cancel flag is looked at, on the same count.
    void ChargeWork() {
        if (++FWork > FNextLook) LookAtWork();
    }
    [[gnu::cold, gnu::noinline]] void LookAtWork();

    std::string FText;
    std::int32_t FSize;            // of the text
    std::int32_t FMinDepth;        // the lowest bracket depth: tables by depth start there
    std::int32_t FDepths = 0;      // how many depths the text reaches
    const TKelNameTables FTables;  // a copy: it only holds references
    bool FFixedNumberFormat;
    bool FPrune;  // validation may reject spans early (plain names), where no hazard is in reach
    std::optional<TKelPruningHazards> FHazards;
    bool FHexadecimal = false;  // the C library may read hexadecimal numbers here
    bool FWordsBlock = false;   // no name holds "DIV" or "MOD": a top-level one is always an operator
    bool FBlockersReady = false;
    std::uint32_t FCandidatesReady = 0;  // one bit per operator table
    std::size_t FLongestVariable = 0, FLongestFunction1 = 0, FLongestFunction2 = 0;
    // Hands the thread's tables back however the compilation ends.
    struct TKelTablesLease {
        std::unique_ptr<TKelSpanTables> own;  // only while the thread's own set is in use
        TKelSpanTables& tables;
        TKelTablesLease();
        ~TKelTablesLease();
    };
    TKelTablesLease FLease;
    TKelSpanTables& FSpanTables;
    std::vector<std::int32_t>& FDepth;      // bracket depth before each position (size n + 1)
    std::vector<std::int32_t>& FNextLower;  // first later position whose depth is lower
    std::array<TKelPositionSet, 9>& FNext;  // where each searched character or word occurs
    // Next position at the same bracket depth holding a sign that follows no operator, number or sign
    // (or, in the second, such a sign or a "*" or "/").
    std::vector<std::int32_t>& FNextSign;
    std::vector<std::int32_t>& FNextSignOrFactor;
    // Next position at the same depth holding an operator that has what can end a term before it and
    // what can begin one after it: the only places where a validated span can split.
    std::array<TKelPositionsByDepth, 9>& FNextCandidate;
    // Last position before each position, at its depth, holding a sign as above, or such a sign or a
    // "*" or "/", or the start of a "DIV" or "MOD" that ends by that position.
    std::vector<std::int32_t>& FLastSign;
    std::vector<std::int32_t>& FLastSignOrFactor;
    std::vector<std::int32_t>& FLastWord;
    std::vector<std::int32_t>& FLastCaret;  // last "^" before each position, at its depth
    // Open-addressing memo: key -> index into FResults.
    std::vector<std::uint64_t>& FKeys;
    std::vector<std::uint32_t>& FSlots;
    std::vector<TKelRecognition>& FResults;
    const char* FStackFloor;  // recursing below this address raises ETooManyNestings
    std::int64_t FWork = 0;
    std::int64_t FWorkBudget = INT64_MAX;         // finite only in a text holding a raising number
    std::int64_t FNextLook = kKelCancelInterval;  // the count at which the budget and the flag are looked at next
    TKelCancel FCancel = nullptr;
};
