// ExpressionNames: read once from the engine's own tables.
#include "common/gui/ExpressionNames.h"

#include <algorithm>

#include "engine/KelParser10.h"

const QStringList& ExpressionNames() {
    static const QStringList names = [] {
        QStringList list;
        const TKelParser parser;
        for (const auto& entry : parser.Variables().Names()) list << QString::fromStdString(entry.first).toUpper();
        for (const auto& entry : parser.Functions1().Names()) list << QString::fromStdString(entry.first).toUpper();
        for (const auto& entry : parser.Functions2().Names()) list << QString::fromStdString(entry.first).toUpper();
        list.sort();
        list.removeDuplicates();
        return list;
    }();
    return names;
}

bool IsExpressionName(const QString& upper) {
    const QStringList& names = ExpressionNames();
    return std::binary_search(names.begin(), names.end(), upper);
}
