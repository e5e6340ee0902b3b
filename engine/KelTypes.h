// The compiled form of an expression: value slots, the operation record and the name tables.
#pragma once

#include <cfloat>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// All engine arithmetic is done in the x87 80-bit extended type.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "Extended must be the 80-bit extended type");

struct TKelOperation;
// A routine performs one operation on the slots its record refers to. It either writes *result
// or sets error to 1 and leaves the result slot alone.
using TKelRoutine = void (*)(TKelOperation& op);

// Operation kinds; the same numbers classify terms during compilation (kind 1 only there).
enum TKelKind : std::uint8_t {
    kkPassThrough = 0,
    kkNumber = 1,
    kkNegation = 2,
    kkSum = 3,
    kkDifference = 4,
    kkProduct = 5,
    kkQuotient = 6,
    kkRemainder = 7,
    kkIntQuotient = 8,
    kkIntPower = 9,
    kkPower = 10,
    kkSquare = 11,
    kkCube = 12,
    kkFourthPower = 13,
    kkFunction1 = 14,
    kkFunction2 = 15,
};

// Field order as the record is documented: operands, result, successor, routine, kind, error flag.
struct TKelOperation {
    Extended* first = nullptr;
    Extended* second = nullptr;
    Extended* result = nullptr;
    TKelOperation* next = nullptr;
    TKelRoutine routine = nullptr;
    std::uint8_t kind = 0;
    std::uint8_t error = 0;
};

// Upper-case key for the case-blind name tables.
std::string KelUpperName(std::string_view name);

// What the compiler needs to know about all names of a table, kept up to date as names are added so that
// a compilation need not walk the table.
struct TKelNameFacts {
    std::size_t longest = 0;  // characters in the longest name
    bool plain = true;        // every name is made of letters, digits and "_"
    bool holdsWord = false;   // some name holds "DIV" or "MOD"
    void Note(std::string_view upperName);
};

// Variable name -> the component's own storage of that variable. A duplicate name is ignored.
class TKelVariableTable {
public:
    void Add(std::string_view name, Extended* slot);
    Extended* Find(std::string_view name) const;  // nullptr when unknown; case-blind
    bool IsVariableSlot(const Extended* slot) const;
    void Clear() {
        FNames.clear();
        FFacts = {};
    }
    const std::map<std::string, Extended*, std::less<>>& Names() const { return FNames; }
    const TKelNameFacts& Facts() const { return FFacts; }

private:
    std::map<std::string, Extended*, std::less<>> FNames;
    TKelNameFacts FFacts;
};

// Function name -> routine. Registering a name twice is an error (std::invalid_argument).
class TKelFunctionTable {
public:
    void Add(std::string_view name, TKelRoutine routine);
    TKelRoutine Find(std::string_view name) const;  // nullptr when unknown; case-blind
    std::string NameOf(TKelRoutine routine) const;  // upper-case name, "" when not registered
    void Clear() {
        FNames.clear();
        FFacts = {};
    }
    const std::map<std::string, TKelRoutine, std::less<>>& Names() const { return FNames; }
    const TKelNameFacts& Facts() const { return FFacts; }

private:
    std::map<std::string, TKelRoutine, std::less<>> FNames;
    TKelNameFacts FFacts;
};

// The three tables a compilation looks names up in.
struct TKelNameTables {
    const TKelVariableTable& variables;
    const TKelFunctionTable& functions1;
    const TKelFunctionTable& functions2;
};
