// Name tables of the engine.
#include "engine/KelTypes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/KelCharacters.h"

// Only ASCII a to z are raised; every other byte, including each byte of a multi-byte UTF-8
// character, stays as it is, so "sin_x" becomes "SIN_X" and the keys compare byte for byte.
std::string KelUpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

namespace {

// Looks a name up without copying it when it is upper case already, as the compiler's prepared text is.
template <class Map>
auto FindCaseBlind(const Map& names, std::string_view name) {
    // A name with no lower-case letter is looked up as it stands, so only a name holding one pays
    // for an upper-case copy; the maps' std::less<> lets a string_view be looked up without
    // conversion.
    for (char c : name)
        if (c >= 'a' && c <= 'z') return names.find(KelUpperName(name));
    return names.find(name);
}

}  // namespace

// The facts only grow: longest keeps the maximum, plain once false stays false, and holdsWord once
// true stays true. Adding "X1" and then "A DIV" gives longest 5, plain false and holdsWord true,
// and only Clear resets them.
void TKelNameFacts::Note(std::string_view upperName) {
    longest = std::max(longest, upperName.size());
    for (char c : upperName)
        if (!(KelIsDigit(c) || (c >= 'A' && c <= 'Z') || c == '_')) plain = false;
    holdsWord =
        holdsWord || upperName.find("DIV") != std::string_view::npos || upperName.find("MOD") != std::string_view::npos;
}

void TKelVariableTable::Add(std::string_view name, Extended* slot) {
    const auto [entry, added] = FNames.emplace(KelUpperName(name), slot);
    // Facts are noted only for a new name, so a duplicate leaves both the slot and the facts as
    // they were.
    if (added) FFacts.Note(entry->first);
}

Extended* TKelVariableTable::Find(std::string_view name) const {
    auto it = FindCaseBlind(FNames, name);
    return it == FNames.end() ? nullptr : it->second;
}

bool TKelVariableTable::IsVariableSlot(const Extended* slot) const {
    // A linear walk that compares pointers, not values.
    for (const auto& [name, storage] : FNames)
        if (storage == slot) return true;
    return false;
}

void TKelFunctionTable::Add(std::string_view name, TKelRoutine routine) {
    const auto [entry, added] = FNames.emplace(KelUpperName(name), routine);
    // Nothing was inserted, so the table is unchanged; the message quotes the name as given, not
    // upper-cased.
    if (!added) throw std::invalid_argument("function registered twice: " + std::string(name));
    FFacts.Note(entry->first);
}

TKelRoutine TKelFunctionTable::Find(std::string_view name) const {
    auto it = FindCaseBlind(FNames, name);
    return it == FNames.end() ? nullptr : it->second;
}

std::string TKelFunctionTable::NameOf(TKelRoutine routine) const {
    // When one routine is registered under several names, the first in map order, the
    // alphabetically least upper-case name, is returned.
    for (const auto& [name, r] : FNames)
        if (r == routine) return name;
    return {};
}
