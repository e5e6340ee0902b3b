// Name tables of the engine.
#include "KelTypes.h"

#include <stdexcept>

std::string KelUpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

void TKelVariableTable::Add(std::string_view name, Extended* slot) { FNames.emplace(KelUpperName(name), slot); }

Extended* TKelVariableTable::Find(std::string_view name) const {
    auto it = FNames.find(KelUpperName(name));
    return it == FNames.end() ? nullptr : it->second;
}

bool TKelVariableTable::IsVariableSlot(const Extended* slot) const {
    for (const auto& [name, storage] : FNames)
        if (storage == slot) return true;
    return false;
}

void TKelFunctionTable::Add(std::string_view name, TKelRoutine routine) {
    if (!FNames.emplace(KelUpperName(name), routine).second)
        throw std::invalid_argument("function registered twice: " + std::string(name));
}

TKelRoutine TKelFunctionTable::Find(std::string_view name) const {
    auto it = FNames.find(KelUpperName(name));
    return it == FNames.end() ? nullptr : it->second;
}

std::string TKelFunctionTable::NameOf(TKelRoutine routine) const {
    for (const auto& [name, r] : FNames)
        if (r == routine) return name;
    return {};
}
