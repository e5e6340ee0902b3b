// EngineNames: read once from a parser's tables.
#include "common/EngineNames.h"

#include <algorithm>

#include "engine/KelParser10.h"

// Built once, on the first call, from a default parser's tables; every later call returns the same
// list.
const std::vector<std::string>& EngineNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        const TKelParser parser;
        const auto add = [&list](const auto& table) {
            for (const auto& entry : table.Names()) list.push_back(KelUpperName(entry.first));
        };
        add(parser.Variables());
        add(parser.Functions1());
        add(parser.Functions2());
        std::sort(list.begin(), list.end());
        // Sorting, then dropping neighbours, leaves each name once even when two tables share it;
        // IsEngineName's binary search needs this order.
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }();
    return names;
}

bool IsEngineName(std::string_view upper) {
    const std::vector<std::string>& names = EngineNames();
    // Comparison is exact, so callers must pass the name already upper-cased.
    return std::binary_search(names.begin(), names.end(), upper);
}
