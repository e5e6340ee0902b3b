// The position tables of the recognisers (bracket depths, operator positions, split candidates, blocking
// signs) and the test whether validation may prune spans.
#include "engine/KelCharacters.h"
#include "engine/KelRecognisers.h"

#include <pthread.h>
#include <algorithm>
#include <clocale>

#include "engine/KelExceptions.h"

namespace {

// Stack kept free below the deepest recogniser for the library calls and the unwinding of an exception.
constexpr std::ptrdiff_t kStackReserve = 512 << 10;
// What the recognisers may use when the thread's stack cannot be measured.
constexpr std::ptrdiff_t kFallbackStackBudget = 4 << 20;
// Spans reaching a raising number are read without pruning, which some texts turn into a cubic amount of
// work. A text holding such a number may ask for this many recognitions: five times and more what compiling
// a long text takes, and about a second's worth for a text of 1 MB.
constexpr std::int64_t kWorkBase = std::int64_t{1} << 21;
constexpr std::int64_t kWorkPerCharacter = 8;

// A "+" or "-" that can stand at the top level of a factor only as a leading sign, after an operator,
// after the "E" of an exponent, after another sign or after the white space that the C library's
// numbers may begin with.
bool LooseSign(const std::string& t, std::size_t k, bool hexadecimal) {
    if (t[k] != '+' && t[k] != '-') return false;
    if (k == 0) return true;
    // The C library's hexadecimal numbers have a signed exponent after a "P".
    if (hexadecimal && t[k - 1] == 'P') return false;
    switch (t[k - 1]) {
        case '*':
        case '/':
        case '^':
        case 'E':
        case 'e':
        case 'V':
        case 'D':
        case '+':
        case '-': return false;
        default: return !KelIsWhiteSpace(t[k - 1]);
    }
}

// Under plain names and the pruned number syntax no term ends with one of these characters, and none
// begins with one of the next ones (a "," may be the decimal point of the locale).
bool MayEndTerm(char c) { return c != '+' && c != '-' && c != '*' && c != '/' && c != '^' && c != '('; }

bool MayBeginTerm(char c) { return c != '*' && c != '/' && c != '^' && c != ')'; }

// The lowest address the recognisers may reach on this thread's stack, or nullptr when unknown.
// Measured once per thread: for the main thread the C library reads the process's memory map.
const char* StackFloor() {
    thread_local const char* const floor = [] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return static_cast<const char*>(nullptr);
        void* lowest = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0 && size > 2 * kStackReserve;
        pthread_attr_destroy(&attributes);
        return known ? static_cast<const char*>(lowest) + kStackReserve : nullptr;
    }();
    return floor;
}

// The thread's own tables, or a fresh set when they are taken.
TKelSpanTables& AcquireTables(std::unique_ptr<TKelSpanTables>& own) {
    thread_local TKelSpanTables shared;
    if (!shared.busy) {
        shared.busy = true;
        return shared;
    }
    own = std::make_unique<TKelSpanTables>();
    return *own;
}

}  // namespace

bool TKelRecognisers::OperatorPlus(std::int32_t k) const {
    return FText[k] == '+' && LooseSign(FText, k, FHexadecimal);
}

TKelRecognisers::TKelTablesLease::TKelTablesLease() : tables(AcquireTables(own)) {}

TKelRecognisers::TKelTablesLease::~TKelTablesLease() {
    // Tables for a text of millions of characters are not worth keeping.
    if (tables.depth.capacity() > (std::size_t{1} << 22) || tables.keys.capacity() > (std::size_t{1} << 22))
        tables = TKelSpanTables();
    tables.busy = false;
}

TKelRecognisers::TKelRecognisers(std::string text, const TKelNameTables& tables, bool fixedNumberFormat)
    : FText(std::move(text)),
      FSize(static_cast<std::int32_t>(std::min<std::size_t>(FText.size(), INT32_MAX))),
      FMinDepth(0),
      FTables(tables),
      FFixedNumberFormat(fixedNumberFormat),
      FSpanTables(FLease.tables),
      FDepth(FSpanTables.depth),
      FNextLower(FSpanTables.nextLower),
      FNext(FSpanTables.next),
      FNextSign(FSpanTables.nextSign),
      FNextSignOrFactor(FSpanTables.nextSignOrFactor),
      FNextCandidate(FSpanTables.nextCandidate),
      FLastSign(FSpanTables.lastSign),
      FLastSignOrFactor(FSpanTables.lastSignOrFactor),
      FLastWord(FSpanTables.lastWord),
      FLastCaret(FSpanTables.lastCaret),
      FKeys(FSpanTables.keys),
      FSlots(FSpanTables.slots),
      FResults(FSpanTables.results),
      FStackFloor(StackFloor()) {
    if (!FStackFloor) FStackFloor = static_cast<const char*>(__builtin_frame_address(0)) - kFallbackStackBudget;
    // Spans are packed into 64-bit memo keys.
    if (FText.size() >= (std::size_t{1} << 28)) throw EExpressionTooComplex();
    const auto n = static_cast<std::int32_t>(FText.size());
    const TKelNameFacts& variables = tables.variables.Facts();
    const TKelNameFacts& functions1 = tables.functions1.Facts();
    const TKelNameFacts& functions2 = tables.functions2.Facts();
    // Names made of letters, digits and "_" hold no bracket, sign or operator, which the pruning relies on.
    FPrune = variables.plain && functions1.plain && functions2.plain;
    FHexadecimal = !fixedNumberFormat && FText.find("0X") != std::string::npos;
    if (FPrune) {
        // The program never changes its locale once it runs, so no other thread rewrites what this reads.
        const char* localePoint = std::localeconv()->decimal_point;  // NOLINT(concurrency-mt-unsafe)
        FHazards.emplace(FText, fixedNumberFormat, fixedNumberFormat || !localePoint[0] ? '.' : localePoint[0]);
        if (FHazards->Any()) FWorkBudget = kWorkBase + kWorkPerCharacter * std::int64_t{n};
    }
    FLongestVariable = variables.longest;
    FLongestFunction1 = functions1.longest;
    FLongestFunction2 = functions2.longest;
    FWordsBlock = !variables.holdsWord && !functions1.holdsWord && !functions2.holdsWord;

    FDepth.assign(n + 1, 0);
    for (std::int32_t k = 0; k < n; ++k) FDepth[k + 1] = FDepth[k] + (FText[k] == '(') - (FText[k] == ')');
    FNextLower.assign(n + 1, n + 1);
    std::vector<std::int32_t>& lower = FSpanTables.stack;  // positions right of k with strictly increasing depth
    lower.clear();
    for (std::int32_t k = n; k >= 0; --k) {
        while (!lower.empty() && FDepth[lower.back()] >= FDepth[k]) lower.pop_back();
        if (!lower.empty()) FNextLower[k] = lower.back();
        lower.push_back(k);
    }

    const auto [lowest, highest] = std::minmax_element(FDepth.begin(), FDepth.end());
    FMinDepth = *lowest;
    FDepths = *highest - FMinDepth + 1;
    const std::size_t depths = FDepths;

    FNextSign.assign(n + 1, n);
    FNextSignOrFactor.assign(n + 1, n);
    {
        // Latest position seen per depth, scanning from the right.
        std::vector<std::int32_t>& sign = FSpanTables.bySign;
        std::vector<std::int32_t>& signOrFactor = FSpanTables.bySignOrFactor;
        sign.assign(depths, n);
        signOrFactor.assign(depths, n);
        for (std::int32_t k = n - 1; k >= 0; --k) {
            const std::size_t d = FDepth[k] - FMinDepth;
            FNextSign[k] = sign[d];
            FNextSignOrFactor[k] = signOrFactor[d];
            if (LooseSign(FText, k, FHexadecimal)) sign[d] = signOrFactor[d] = k;
            if (FText[k] == '*' || FText[k] == '/') signOrFactor[d] = k;
        }
    }
    BuildNextTables();
    // About two memo entries per character are typical; the table then stays at most half full. A long
    // text that fails early needs few, so the table starts small there and grows as entries come.
    std::size_t buckets = 64;
    while (buckets < 4 * FText.size() && buckets < (std::size_t{1} << 16)) buckets *= 2;
    FKeys.assign(buckets, 0);
    FSlots.assign(buckets, 0);
    FResults.clear();
}

// The tables of split candidates and blocking signs, built when a span is first validated against the
// operator: a text without operators, or with a single kind of them, needs few or none.
void TKelRecognisers::PrepareCandidates(int table) {
    const auto n = static_cast<std::int32_t>(FText.size());
    if (!FBlockersReady) {
        FBlockersReady = true;
        // Scanning from the left: the latest position seen per depth (offset by n).
        std::vector<std::int32_t>& sign = FSpanTables.bySign;
        std::vector<std::int32_t>& signOrFactor = FSpanTables.bySignOrFactor;
        std::vector<std::int32_t>& word = FSpanTables.byDepth;
        std::vector<std::int32_t>& caret = FSpanTables.stack;
        const std::size_t depths = FDepths;
        sign.assign(depths, -1);
        signOrFactor.assign(depths, -1);
        word.assign(depths, -1);
        caret.assign(depths, -1);
        // Words and carets only where the text holds them; an empty table answers "none".
        const bool words = FNext[nxDiv].Held() || FNext[nxMod].Held();
        const bool carets = FNext[nxCaret].Held();
        FLastCaret.resize(carets ? n + 1 : 0);
        FLastSign.resize(n + 1);
        FLastSignOrFactor.resize(n + 1);
        FLastWord.resize(words ? n + 1 : 0);
        for (std::int32_t k = 0; k <= n; ++k) {
            if (words && k >= 3 && (FText.compare(k - 3, 3, "DIV") == 0 || FText.compare(k - 3, 3, "MOD") == 0))
                word[FDepth[k - 3] - FMinDepth] = k - 3;
            const std::size_t d = FDepth[k] - FMinDepth;
            FLastSign[k] = sign[d];
            FLastSignOrFactor[k] = signOrFactor[d];
            if (words) FLastWord[k] = word[d];
            if (carets) FLastCaret[k] = caret[d];
            if (k == n) break;
            if (FText[k] == '^') caret[d] = k;
            if (LooseSign(FText, k, FHexadecimal)) sign[d] = signOrFactor[d] = k;
            if (FText[k] == '*' || FText[k] == '/') signOrFactor[d] = k;
        }
    }
    if (FCandidatesReady & (1u << table)) return;
    FCandidatesReady |= 1u << table;
    const std::int32_t width = table >= nxDiv ? 3 : 1;
    const TKelPositionSet& occurrences = FNext[table];
    FNextCandidate[table].Build(
        n, FDepths, [this](std::int32_t k) { return FDepth[k] - FMinDepth; },
        [&](std::int32_t k) {
            return occurrences.Held() && occurrences.Contains(k) && k > 0 && k + width < n &&
                   MayEndTerm(FText[k - 1]) && MayBeginTerm(FText[k + width]);
        });
}

// Where each searched character or word occurs; a table the text does not hold is answered by its end.
void TKelRecognisers::BuildNextTables() {
    const std::int32_t n = FSize;
    auto tableAt = [this](std::int32_t k) {
        switch (FText[k]) {
            case '+': return int{nxPlus};
            case '-': return int{nxMinus};
            case '*': return int{nxStar};
            case '/': return int{nxSlash};
            case '^': return int{nxCaret};
            case ',': return int{nxComma};
            case '(': return int{nxOpen};
            case 'D': return FText.compare(k, 3, "DIV") == 0 ? int{nxDiv} : -1;
            case 'M': return FText.compare(k, 3, "MOD") == 0 ? int{nxMod} : -1;
            default: return -1;
        }
    };
    for (TKelPositionSet& set : FNext) set.Reset(n);
    for (std::int32_t k = 0; k < n; ++k) {
        const int table = tableAt(k);
        if (table >= 0) FNext[table].Add(k);
    }
    for (TKelPositionSet& set : FNext)
        if (set.Held()) set.Finish();
}
