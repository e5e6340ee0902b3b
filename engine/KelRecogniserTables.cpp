// The position tables of the recognisers (bracket depths, operator positions, split candidates, blocking
// signs) and the test whether validation may prune spans.
#include "KelRecognisers.h"

#include <pthread.h>
#include <algorithm>
#include <clocale>

#include "KelExceptions.h"

namespace {

// Stack kept free below the deepest recogniser for the library calls and the unwinding of an exception.
constexpr std::ptrdiff_t kStackReserve = 512 << 10;
// What the recognisers may use when the thread's stack cannot be measured.
constexpr std::ptrdiff_t kFallbackStackBudget = 4 << 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Names made of letters, digits and "_" hold no bracket, sign or operator, which the pruning relies on.
bool PlainNames(const auto& names) {
    for (const auto& entry : names)
        for (char c : entry.first)
            if (!(IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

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
        default: return !IsWhiteSpace(t[k - 1]);
    }
}

// Under plain names and the pruned number syntax no term ends with one of these characters, and none
// begins with one of the next ones (a "," may be the decimal point of the locale).
bool MayEndTerm(char c) { return c != '+' && c != '-' && c != '*' && c != '/' && c != '^' && c != '('; }

bool MayBeginTerm(char c) { return c != '*' && c != '/' && c != '^' && c != ')'; }

bool HoldsWord(const auto& names) {
    for (const auto& entry : names) {
        const std::string upper = KelUpperName(entry.first);
        if (upper.find("DIV") != std::string::npos || upper.find("MOD") != std::string::npos) return true;
    }
    return false;
}

std::size_t LongestName(const auto& names) {
    std::size_t longest = 0;
    for (const auto& entry : names) longest = std::max(longest, entry.first.size());
    return longest;
}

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

TKelRecognisers::TKelTablesLease::TKelTablesLease() : tables(AcquireTables(own)) {}

TKelRecognisers::TKelTablesLease::~TKelTablesLease() {
    // Tables for a text of millions of characters are not worth keeping.
    if (tables.depth.capacity() > (std::size_t{1} << 22) || tables.keys.capacity() > (std::size_t{1} << 22))
        tables = TKelSpanTables();
    tables.busy = false;
}

TKelRecognisers::TKelRecognisers(std::string text, const TKelNameTables& tables, bool fixedNumberFormat)
    : FText(std::move(text)),
      FTables(tables),
      FFixedNumberFormat(fixedNumberFormat),
      FSpanTables(FLease.tables),
      FDepth(FSpanTables.depth),
      FNextLower(FSpanTables.nextLower),
      FMatch(FSpanTables.match),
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
    FPrune = PlainNames(tables.variables.Names()) && PlainNames(tables.functions1.Names()) &&
             PlainNames(tables.functions2.Names());
    FHexadecimal = !fixedNumberFormat && FText.find("0X") != std::string::npos;
    if (FPrune) {
        const char* localePoint = std::localeconv()->decimal_point;
        FHazards.emplace(FText, fixedNumberFormat, fixedNumberFormat || !localePoint[0] ? '.' : localePoint[0]);
    }
    FLongestVariable = LongestName(tables.variables.Names());
    FLongestFunction1 = LongestName(tables.functions1.Names());
    FLongestFunction2 = LongestName(tables.functions2.Names());
    FWordsBlock = !HoldsWord(tables.variables.Names()) && !HoldsWord(tables.functions1.Names()) &&
                  !HoldsWord(tables.functions2.Names());

    FDepth.assign(n + 1, 0);
    FMatch.assign(n, -1);
    std::vector<std::int32_t>& open = FSpanTables.stack;
    open.clear();
    for (std::int32_t k = 0; k < n; ++k) {
        FDepth[k + 1] = FDepth[k] + (FText[k] == '(') - (FText[k] == ')');
        if (FText[k] == '(') open.push_back(k);
        if (FText[k] == ')' && !open.empty()) {
            FMatch[open.back()] = k;
            open.pop_back();
        }
    }
    FNextLower.assign(n + 1, n + 1);
    std::vector<std::int32_t>& lower = FSpanTables.stack;  // positions right of k with strictly increasing depth
    lower.clear();
    for (std::int32_t k = n; k >= 0; --k) {
        while (!lower.empty() && FDepth[lower.back()] >= FDepth[k]) lower.pop_back();
        if (!lower.empty()) FNextLower[k] = lower.back();
        lower.push_back(k);
    }

    FNextSign.assign(n + 1, n);
    FNextSignOrFactor.assign(n + 1, n);
    {
        // Latest position seen per depth (offset by n), scanning from the right.
        std::vector<std::int32_t>& sign = FSpanTables.bySign;
        std::vector<std::int32_t>& signOrFactor = FSpanTables.bySignOrFactor;
        sign.assign(2 * n + 3, n);
        signOrFactor.assign(2 * n + 3, n);
        for (std::int32_t k = n - 1; k >= 0; --k) {
            const std::size_t d = FDepth[k] + n + 1;
            FNextSign[k] = sign[d];
            FNextSignOrFactor[k] = signOrFactor[d];
            if (LooseSign(FText, k, FHexadecimal)) sign[d] = signOrFactor[d] = k;
            if (FText[k] == '*' || FText[k] == '/') signOrFactor[d] = k;
        }
    }
    FNext.resize(n + 1);
    FNext[n].fill(n);
    for (std::int32_t k = n - 1; k >= 0; --k) {
        FNext[k] = FNext[k + 1];
        int table = -1;
        switch (FText[k]) {
            case '+': table = nxPlus; break;
            case '-': table = nxMinus; break;
            case '*': table = nxStar; break;
            case '/': table = nxSlash; break;
            case '^': table = nxCaret; break;
            case ',': table = nxComma; break;
            case '(': table = nxOpen; break;
            case 'D': table = FText.compare(k, 3, "DIV") == 0 ? nxDiv : -1; break;
            case 'M': table = FText.compare(k, 3, "MOD") == 0 ? nxMod : -1; break;
        }
        if (table >= 0) FNext[k][table] = k;
    }
    // About two memo entries per character are typical; the table then stays at most half full.
    std::size_t buckets = 64;
    while (buckets < 4 * FText.size()) buckets *= 2;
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
        sign.assign(2 * n + 3, -1);
        signOrFactor.assign(2 * n + 3, -1);
        word.assign(2 * n + 3, -1);
        caret.assign(2 * n + 3, -1);
        FLastCaret.resize(n + 1);
        FLastSign.resize(n + 1);
        FLastSignOrFactor.resize(n + 1);
        FLastWord.resize(n + 1);
        FNextCandidate.resize(n + 1);
        for (std::int32_t k = 0; k <= n; ++k) {
            if (k >= 3 && (FText.compare(k - 3, 3, "DIV") == 0 || FText.compare(k - 3, 3, "MOD") == 0))
                word[FDepth[k - 3] + n + 1] = k - 3;
            const std::size_t d = FDepth[k] + n + 1;
            FLastSign[k] = sign[d];
            FLastSignOrFactor[k] = signOrFactor[d];
            FLastWord[k] = word[d];
            FLastCaret[k] = caret[d];
            if (k == n) break;
            if (FText[k] == '^') caret[d] = k;
            if (LooseSign(FText, k, FHexadecimal)) sign[d] = signOrFactor[d] = k;
            if (FText[k] == '*' || FText[k] == '/') signOrFactor[d] = k;
        }
    }
    if (FCandidatesReady & (1u << table)) return;
    FCandidatesReady |= 1u << table;
    const std::int32_t width = table >= nxDiv ? 3 : 1;
    std::vector<std::int32_t>& next = FSpanTables.byDepth;
    next.assign(2 * n + 3, n);
    FNextCandidate[n][table] = n;
    for (std::int32_t k = n - 1; k >= 0; --k) {
        const std::size_t d = FDepth[k] + n + 1;
        if (FNext[k][table] == k && k > 0 && k + width < n && MayEndTerm(FText[k - 1]) &&
            MayBeginTerm(FText[k + width]))
            next[d] = k;
        FNextCandidate[k][table] = next[d];
    }
}
