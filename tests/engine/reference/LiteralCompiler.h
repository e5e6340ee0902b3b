// A literal reading of the compiler, the evaluation loop and the release of a list, over LiteralGrammar:
// separately allocated terms, records and slots, a level table of rows, the walk step by step.
#pragma once

#include <cfenv>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/reference/LiteralGrammar.h"

namespace literal {

// A piece of text during the walk. first and second hold the parts a recogniser split it into, or
// " " when none was written. depth, index and side locate the operand it fills: the level of the
// receiving record, that record's 1-based place in its row, and operand 1 or 2.
struct Term {
    std::string text;
    std::string first = " ", second = " ";
    std::uint8_t kind = 0;
    int depth = 0;
    int index = 1;
    int side = 1;
    Term* firstChild = nullptr;
    Term* secondChild = nullptr;
    Term* parent = nullptr;
};

inline bool OneOperand(std::uint8_t kind) {
    return kind == kkNegation || kind == kkFunction1 || kind == kkSquare || kind == kkCube || kind == kkFourthPower;
}

// Kinds from kkSum upward that are not one-operand kinds take a second operand.
inline bool TwoOperands(std::uint8_t kind) { return kind >= kkSum && !OneOperand(kind); }

// The records of a compiled list, each allocated on its own; Release frees them as the release rule says.
struct List {
    TKelOperation* head = nullptr;
};

// Used for a single Build; any records and slots it still holds in FLevels are those of a failed
// compilation.
class Compiler {
public:
    Compiler(const TKelNameTables& tables, bool fixedNumberFormat)
        : FTables(tables), FGrammar(tables, fixedNumberFormat) {}

    // Link empties FLevels on success, so this loop frees records only after a throw; terms are
    // freed in every case.
    ~Compiler() {
        for (auto& row : FLevels)
            for (TKelOperation* op : row) Discard(op);
        for (Term* t : FTerms) delete t;
    }

    List Build(const std::string& input) {
        std::string text;
        // Only ASCII a to z are upper-cased. Outer blanks are then trimmed, and any blank left is
        // refused.
        for (char c : input) text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        while (!text.empty() && text.front() == ' ') text.erase(0, 1);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.find(' ') != std::string::npos) throw EExpressionHasBlanks();
        std::ptrdiff_t open = 0, close = 0;
        for (char c : text) open += c == '(', close += c == ')';
        // Only the counts are compared and order is left to the grammar, so ")1+2(" passes here.
        if (open != close) throw EMissMatchingBracket();
        // Outer brackets are stripped as long as their content is a term: "((1+2))" becomes "1+2",
        // but "(1)+(2)" keeps its brackets because "1)+(2" is no term.
        while (FGrammar.Bracket(text)) {
        }

        // Level 0 holds one pseudo-root record, and the root term delivers its slot to that
        // record's first operand.
        FLevels.assign(1, {});
        FCounts.assign(1, 1);
        TKelOperation* pseudoRoot = new TKelOperation;
        FLevels[0].push_back(pseudoRoot);
        Term* root = NewTerm(text, 0, 1, 1, nullptr);
        Term* current = root;
        // The walk is depth-first. The first visit of an operator term makes its first child and
        // descends into it. After a leaf, the walk climbs to the nearest two-operand ancestor
        // still lacking its second child, and the second visit makes that child. The loop ends
        // when the root has nothing pending.
        for (;;) {
            Visit(current);
            if (current->firstChild) {
                current = current->secondChild ? current->secondChild : current->firstChild;
                continue;
            }
            if (current == root) break;
            do current = current->parent;
            while (!(TwoOperands(current->kind) && !current->secondChild) && current != root);
            if (current == root && !(TwoOperands(root->kind) && !root->secondChild)) break;
        }
        return Link(pseudoRoot);
    }

private:
    Term* NewTerm(const std::string& text, int depth, int index, int side, Term* parent) {
        Term* t = new Term{text};
        FTerms.push_back(t);
        t->depth = depth;
        t->index = index;
        t->side = side;
        t->parent = parent;
        return t;
    }

    void Deliver(Term* t, Extended* slot) {
        TKelOperation* receiver = FLevels[t->depth][t->index - 1];
        (t->side == 1 ? receiver->first : receiver->second) = slot;
    }

    void Classify(Term* t) {
        // The empty text is never taken as a variable, whatever Find returns for it.
        if (Extended* v = FTables.variables.Find(t->text); v && !t->text.empty()) {
            t->kind = kkPassThrough;
            Deliver(t, v);
            return;
        }
        Extended value;
        if (FGrammar.Number(t->text, value)) {
            t->kind = kkNumber;
            // Each number gets its own new constant slot.
            Deliver(t, new Extended(value));
            return;
        }
        // The forms are tried in this order, and the first match fixes kind, first and second.
        // Failed tries may still leave their split behind.
        for (Form f : {Form::Negation, Form::Sum, Form::Difference, Form::Product, Form::IntQuotient, Form::Remainder,
                       Form::Quotient, Form::Power, Form::Call1, Form::Call2})
            if (FGrammar.Recognise(f, t->text, t->first, t->second, t->kind)) return;
        // If no recogniser ever wrote a split, the message names the whole text; otherwise it
        // names the last split tried.
        if (t->first == " " && t->second == " ") throw ESyntaxError("Error parsing expression:\r" + t->text);
        throw ESyntaxError("Error parsing expression:\r" + t->first + "\r" + t->second);
    }

    void Visit(Term* t) {
        if (!t->firstChild) {
            Classify(t);
            // Variables and numbers have already delivered their slot and get no children.
            if (t->kind < kkNegation) return;
            const int level = t->depth + 1;
            // At most 2048 levels and 5120 records per level are allowed.
            if (level > 2048) throw ETooManyNestings();
            if (static_cast<int>(FCounts.size()) <= level) FCounts.push_back(0), FLevels.emplace_back();
            if (FCounts[level] + 1 > 5120) throw EExpressionTooComplex();
            // k is this record's 1-based place in its row. No other record at this level is made
            // before the count is raised, since every descendant lies deeper.
            const int k = FCounts[level] + 1;
            TKelOperation* op = new TKelOperation;
            op->kind = t->kind;
            if (t->kind == kkFunction1 || t->kind == kkFunction2) {
                const std::string name = t->text.substr(0, t->text.find('('));
                op->routine = (t->kind == kkFunction1 ? FTables.functions1 : FTables.functions2).Find(name);
            }
            // Result slots start at 0, which is what Value shows when a record fails before the
            // one it returns has ever run.
            op->result = new Extended(0);
            FLevels[level].push_back(op);
            Deliver(t, op->result);
            t->firstChild = NewTerm(t->first, level, k, 1, t);
            // Two-operand records are counted on their second visit, when the second child is
            // made.
            if (OneOperand(t->kind)) ++FCounts[level];
            return;
        }
        if (OneOperand(t->kind)) throw EParserInternalError();
        // The second child fills operand 2 of the same record, which it finds through the first
        // child's index.
        t->secondChild = NewTerm(t->second, t->depth + 1, t->firstChild->index, 2, t);
        ++FCounts[t->depth + 1];
    }

    List Link(TKelOperation* pseudoRoot) {
        List list;
        // No record at level 1 means the text is one variable or number. The pseudo-root then
        // becomes the whole list, and its result aliases the slot in its first operand.
        if (FLevels.size() == 1 || FLevels[1].empty()) {
            pseudoRoot->result = pseudoRoot->first;
            FLevels[0].clear();
            list.head = pseudoRoot;
            FLevels.clear();
            return list;
        }
        // Records are chained from the deepest level up and in row order, so each result is
        // computed before the record that reads it. Level 1 holds only the root's record, which
        // comes last and gives the value.
        TKelOperation* last = nullptr;
        for (std::size_t level = FLevels.size() - 1; level >= 1; --level)
            for (TKelOperation* op : FLevels[level]) {
                (last ? last->next : list.head) = op;
                last = op;
            }
        // The pseudo-root only served as the root's receiver and is dropped.
        delete pseudoRoot;
        FLevels.clear();
        return list;
    }

    // Frees a record of a failed compilation with the slots it owns (results and constants).
    void Discard(TKelOperation* op) {
        // A result that aliases the first operand belongs to the one-record list and is not
        // deleted through it.
        if (op->result && op->result != op->first) delete op->result;
        for (Extended* s : {op->first, op->second})
            if (s && !FTables.variables.IsVariableSlot(s) && IsConstant(s)) delete s;
        delete op;
    }

    // Constant slots are only ever operands; result slots are deleted by their own record.
    bool IsConstant(Extended* s) const {
        for (const auto& row : FLevels)
            for (TKelOperation* op : row)
                if (op->result == s) return false;
        return true;
    }

    const TKelNameTables FTables;  // a copy: it only holds references
    Grammar FGrammar;
    // There is one row of records per level, and row 0 holds the pseudo-root.
    std::vector<std::vector<TKelOperation*>> FLevels;
    // For each level, the number of records whose children are all made, which gives the place of
    // the next record.
    std::vector<int> FCounts;
    // Owns every term; terms are freed only with the compiler.
    std::vector<Term*> FTerms;
};

// The evaluation loop, word for word, with the faults read through <cfenv>.
inline Extended Evaluate(const List& list, bool& calcError) {
    if (!list.head) return 0;
    // Flags are cleared before each routine, so a fault belongs to that record. Invalid operation
    // is checked before zero divide and overflow.
    auto run = [](TKelOperation* op) {
        std::feclearexcept(FE_ALL_EXCEPT);
        op->error = 0;
        op->routine(*op);
        const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        if (raised & FE_INVALID) throw EInvalidOp();
        if (raised & FE_DIVBYZERO) throw EZeroDivide();
        if (raised & FE_OVERFLOW) throw EOverflow();
    };
    // The flag is cleared before the first record runs, so a fault thrown part way leaves it
    // false.
    calcError = false;
    TKelOperation* current = list.head;
    // The loop stops after the first record that reports a domain error. current has then moved on
    // to the next record, which is not run, so that record's earlier value is returned. For
    // "SQRT(X)+1" with X = -1, SQRT fails and the sum's slot still holds 3 from the last read.
    while (current->next && !calcError) {
        run(current);
        calcError = current->error != 0;
        current = current->next;
    }
    // This runs a single-record list, or the last record when the walk reached it without error.
    if (!calcError) {
        run(current);
        calcError = current->error != 0;
    }
    return *current->result;
}

// The release rule, operation by operation from the first.
inline void Release(List& list, const TKelVariableTable& variables) {
    // Records are released from the first, so each slot is deleted by the first record that names
    // it. References to its slots in later records are set to null first, and variable slots are
    // never deleted.
    for (TKelOperation* op = list.head; op;) {
        for (TKelOperation* later = op->next; later; later = later->next)
            for (Extended** ref : {&later->first, &later->second, &later->result})
                if (*ref && (*ref == op->first || *ref == op->second || *ref == op->result)) *ref = nullptr;
        for (Extended** ref : {&op->first, &op->second, &op->result})
            if (*ref && variables.IsVariableSlot(*ref)) *ref = nullptr;
        // A result that aliases an operand, and a second operand equal to the first, are deleted
        // only once, through the first operand.
        if (op->result && op->result != op->second && op->result != op->first) delete op->result;
        if (op->second && op->second != op->first) delete op->second;
        delete op->first;
        TKelOperation* next = op->next;
        delete op;
        op = next;
    }
    list.head = nullptr;
}

}  // namespace literal
