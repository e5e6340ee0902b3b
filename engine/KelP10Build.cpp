// The expression compiler: preparation, the walk over terms, the level table and the linking of the list.
#include "engine/KelP10Build.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/KelLimits.h"
#include "engine/KelRecognisers.h"

namespace {

// A value slot while the list is being built: an owned slot by number (0 and up), a variable's own
// storage (-2 less its index among the compilation's variables), or none.
using TKelSlotRef = std::int32_t;
constexpr TKelSlotRef kNoSlot = -1;

// Kept small: a long document makes one per operator.
struct TKelBuildOperation {
    std::uint8_t kind;
    std::int32_t level;
    TKelRoutine routine;
    TKelSlotRef first = kNoSlot, second = kNoSlot, result = kNoSlot;
};

// A term waiting to be visited: its text and where its value goes.
struct TKelPendingTerm {
    TKelSpan text;
    int depth;
    std::int32_t receiver;  // the receiving operation
    bool second;            // delivers the receiver's second operand
};

// An operator term whose second operand has not been compiled yet.
struct TKelOpenTerm {
    TKelSpan secondPiece;
    int depth;
    std::int32_t operation;
    bool needsSecond;
};

// The working lists of one compilation, kept per thread like the recognisers' tables.
struct TKelBuildScratch {
    std::vector<TKelBuildOperation> operations;
    std::vector<std::int32_t> levelCounts;  // operations per level
    std::vector<Extended> slotValues;
    std::vector<TKelOpenTerm> open;
    std::vector<std::int32_t> order;
    bool busy = false;
};

class TKelBuildLease {
public:
    TKelBuildLease() {
        thread_local TKelBuildScratch shared;
        if (shared.busy) {
            FOwn = std::make_unique<TKelBuildScratch>();
            FScratch = FOwn.get();
        } else {
            FScratch = &shared;
        }
        FScratch->busy = true;
        FScratch->operations.clear();
        FScratch->levelCounts.clear();
        FScratch->slotValues.clear();
        FScratch->open.clear();
        FScratch->order.clear();
    }
    ~TKelBuildLease() {
        if (FScratch->operations.capacity() > (std::size_t{1} << 20)) *FScratch = TKelBuildScratch();
        FScratch->busy = false;
    }
    TKelBuildLease(const TKelBuildLease&) = delete;
    TKelBuildLease& operator=(const TKelBuildLease&) = delete;
    TKelBuildScratch& operator*() { return *FScratch; }

private:
    std::unique_ptr<TKelBuildScratch> FOwn;
    TKelBuildScratch* FScratch;
};

bool TakesOneOperand(std::uint8_t kind) {
    return kind == kkNegation || kind == kkFunction1 || kind == kkSquare || kind == kkCube || kind == kkFourthPower;
}

std::string PrepareText(std::string_view text) {
    std::string upper = KelUpperName(text);
    const std::size_t first = upper.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = upper.find_last_not_of(' ');
    upper = upper.substr(first, last - first + 1);
    if (upper.find(' ') != std::string::npos) throw EExpressionHasBlanks();
    std::ptrdiff_t balance = 0;
    for (char c : upper) balance += (c == '(') - (c == ')');
    if (balance != 0) throw EMissMatchingBracket();
    return upper;
}

class TKelCompiler {
public:
    TKelCompiler(std::string text, const TKelNameTables& tables, bool fixedNumberFormat, TKelCancel cancel)
        : FTables(tables),
          FRecognisers(std::move(text), tables, fixedNumberFormat),
          FOperations((*FLease).operations),
          FLevelCounts((*FLease).levelCounts),
          FSlotValues((*FLease).slotValues),
          FOpen((*FLease).open),
          FOrder((*FLease).order) {
        FRecognisers.SetCancel(cancel);
    }

    std::unique_ptr<TKelOperationList> Run() {
        TKelSpan root = FRecognisers.Whole();
        // A Bracket leaves its content with every further enclosing bracket removed: all the stripping
        // of a whole text that is a Bracket in one step.
        FRecognisers.Bracket(root);
        // Level 0 holds only the pseudo-root, which receives the whole expression's value.
        FOperations.push_back({kkPassThrough, 0, nullptr, kNoSlot, kNoSlot, kNoSlot});
        FLevelCounts.push_back(1);
        Walk(root);
        return Link();
    }

private:
    void Walk(TKelSpan root) {
        std::vector<TKelOpenTerm>& open = FOpen;
        TKelPendingTerm term{root, 0, 0, false};
        for (;;) {
            if (Visit(term, open)) {
                const TKelOpenTerm& parent = open.back();
                term = {FFirstPiece, parent.depth, parent.operation, false};
                continue;
            }
            while (!open.empty() && !open.back().needsSecond) open.pop_back();
            if (open.empty()) return;
            TKelOpenTerm& parent = open.back();
            parent.needsSecond = false;
            term = {parent.secondPiece, parent.depth, parent.operation, true};
        }
    }

    // Classifies the term and delivers its value; for an operator, creates its operation, pushes it on
    // open and leaves its first operand in FFirstPiece (returns true).
    bool Visit(const TKelPendingTerm& term, std::vector<TKelOpenTerm>& open) {
        const bool root = term.depth == 0;
        if (Extended* variable = FRecognisers.Variable(term.text)) {
            Deliver(term, VariableSlot(variable));
            return false;
        }
        Extended value;
        if (FRecognisers.Number(term.text, value)) {
            Deliver(term, NewSlot(value));
            return false;
        }
        static constexpr TKelForm kOrder[] = {kfNegation,  kfSum,      kfDifference, kfProduct, kfIntQuotient,
                                              kfRemainder, kfQuotient, kfPower,      kfCall1,   kfCall2};
        TKelRecognition found;
        TKelSpan first, second;
        TKelForm form = kfTerm;
        for (TKelForm f : kOrder) {
            found = FRecognisers.Recognise(f, term.text, root);
            if (found.wroteFirst) first = found.first;
            if (found.wroteSecond) second = found.second;
            if (found.ok) {
                form = f;
                break;
            }
        }
        if (form == kfTerm) throw SyntaxError(term.text, first, second);

        const int level = term.depth + 1;
        if (level > kKelMaxLevel) throw ETooManyNestings();
        if (static_cast<int>(FLevelCounts.size()) <= level) FLevelCounts.push_back(0);
        if (static_cast<std::size_t>(FLevelCounts[level]) + 1 > kKelMaxLevelOperations) throw EExpressionTooComplex();

        TKelRoutine routine = nullptr;
        if (form == kfCall1 || form == kfCall2) {
            std::string_view text = FRecognisers.Text(term.text);
            std::string_view name = text.substr(0, text.find('('));
            routine = (form == kfCall1 ? FTables.functions1 : FTables.functions2).Find(name);
        }
        const auto operation = static_cast<std::int32_t>(FOperations.size());
        FOperations.push_back({found.kind, level, routine, kNoSlot, kNoSlot, NewSlot(0)});
        ++FLevelCounts[level];
        Deliver(term, FOperations.back().result);
        // Square, cube and fourth power compile only their base; the exponent is part of the kind.
        open.push_back({found.second, level, operation, !TakesOneOperand(found.kind)});
        FFirstPiece = found.first;
        return true;
    }

    ESyntaxError SyntaxError(TKelSpan text, TKelSpan first, TKelSpan second) const {
        std::string message = "Error parsing expression:\r";
        if (!first.IsSet() && !second.IsSet()) return ESyntaxError(message.append(FRecognisers.Text(text)));
        message.append(first.IsSet() ? FRecognisers.Text(first) : " ").append("\r");
        message.append(second.IsSet() ? FRecognisers.Text(second) : " ");
        return ESyntaxError(message);
    }

    void Deliver(const TKelPendingTerm& term, TKelSlotRef slot) {
        TKelBuildOperation& receiver = FOperations[term.receiver];
        (term.second ? receiver.second : receiver.first) = slot;
    }

    TKelSlotRef VariableSlot(Extended* variable) {
        auto known = std::find(FVariables.begin(), FVariables.end(), variable);
        if (known == FVariables.end()) known = FVariables.insert(known, variable);
        return -2 - static_cast<TKelSlotRef>(known - FVariables.begin());
    }

    TKelSlotRef NewSlot(Extended value) {
        FSlotValues.push_back(value);
        return static_cast<std::int32_t>(FSlotValues.size() - 1);
    }

    std::unique_ptr<TKelOperationList> Link() {
        // A single Variable or Number: the pseudo-root alone, passing its operand through.
        if (FLevelCounts.size() == 1) {
            FOperations[0].result = FOperations[0].first;
            FOrder.push_back(0);
            return Emit(FOrder);
        }
        // Deepest level first; within a level, the order of creation is the index order.
        std::vector<std::int32_t> start(FLevelCounts.size() + 1, 0);
        for (std::size_t level = FLevelCounts.size() - 1; level >= 1; --level)
            start[level - 1] = start[level] + FLevelCounts[level];
        FOrder.resize(FOperations.size() - 1);
        for (std::size_t k = 1; k < FOperations.size(); ++k)
            FOrder[start[FOperations[k].level]++] = static_cast<std::int32_t>(k);
        return Emit(FOrder);
    }

    std::unique_ptr<TKelOperationList> Emit(const std::vector<std::int32_t>& order) {
        auto list = std::make_unique<TKelOperationList>(order.size(), FSlotValues.size());
        Extended* slots = list->Slots();
        for (std::size_t k = 0; k < FSlotValues.size(); ++k) slots[k] = FSlotValues[k];
        auto resolve = [this, slots](TKelSlotRef ref) -> Extended* {
            return ref >= 0 ? slots + ref : ref == kNoSlot ? nullptr : FVariables[-2 - ref];
        };
        TKelOperation* ops = list->Operations();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const TKelBuildOperation& built = FOperations[order[k]];
            ops[k].first = resolve(built.first);
            ops[k].second = resolve(built.second);
            ops[k].result = resolve(built.result);
            ops[k].next = k + 1 < order.size() ? ops + k + 1 : nullptr;
            ops[k].routine = built.routine;
            ops[k].kind = built.kind;
        }
        return list;
    }

    const TKelNameTables FTables;  // a copy: it only holds references
    TKelRecognisers FRecognisers;
    TKelBuildLease FLease;
    std::vector<TKelBuildOperation>& FOperations;
    std::vector<std::int32_t>& FLevelCounts;
    std::vector<Extended>& FSlotValues;
    std::vector<TKelOpenTerm>& FOpen;
    std::vector<std::int32_t>& FOrder;
    std::vector<Extended*> FVariables;  // the variables the text names, in order of first use
    TKelSpan FFirstPiece;
};

}  // namespace

std::unique_ptr<TKelOperationList> BuildOperationList(std::string_view text, const TKelNameTables& tables,
                                                      bool fixedNumberFormat, TKelCancel cancel) {
    try {
        TKelCompiler compiler(PrepareText(text), tables, fixedNumberFormat, cancel);
        return compiler.Run();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}
