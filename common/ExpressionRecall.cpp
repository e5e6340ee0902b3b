// TExpressionRecall: the walk through the history's expressions.
#include "common/ExpressionRecall.h"

void TExpressionRecall::Add(std::string expression) {
    FExpressions.push_back(std::move(expression));
    // A new entry ends any walk, so the next Older starts from the newest.
    FPosition.reset();
}

void TExpressionRecall::Clear() {
    FExpressions.clear();
    FPosition.reset();
}

std::optional<std::string> TExpressionRecall::At(std::size_t line) const {
    if (line >= FExpressions.size()) return std::nullopt;
    return FExpressions[line];
}

std::optional<std::string> TExpressionRecall::Older(const std::string& typed) {
    if (FExpressions.empty()) return std::nullopt;
    if (!FPosition) {
        // The box's text is kept only as a walk begins, so stepping down past the newest gives it
        // back.
        FTyped = typed;
        FPosition = FExpressions.size() - 1;
    } else if (*FPosition == 0) {
        // At the oldest entry the walk stays where it is and gives nothing.
        return std::nullopt;
    } else {
        --*FPosition;
    }
    return FExpressions[*FPosition];
}

std::optional<std::string> TExpressionRecall::Newer() {
    if (!FPosition) return std::nullopt;
    if (*FPosition + 1 < FExpressions.size()) return FExpressions[++*FPosition];
    // Passing the newest ends the walk; the next Older starts again from the newest.
    FPosition.reset();
    return FTyped;
}

std::optional<std::string> TExpressionRecall::Leave() {
    if (!FPosition) return std::nullopt;
    FPosition.reset();
    return FTyped;
}
