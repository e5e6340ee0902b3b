// The expressions of this run's history, walked back and forth as a shell walks its command history.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TExpressionRecall {
public:
    // A calculation that reached the history; entry k belongs to its k-th line.
    void Add(std::string expression);
    void Clear();
    std::size_t Count() const { return FExpressions.size(); }
    // The expression of history line k, if it has one.
    std::optional<std::string> At(std::size_t line) const;

    // Up: the next older expression, remembering typed (what the box held) when the walk begins.
    // Nothing when there is no older one.
    std::optional<std::string> Older(const std::string& typed);
    // Down: the next newer expression, or what was typed when the walk passes the newest.
    std::optional<std::string> Newer();
    // Escape: what was typed before the walk began, when a walk is under way.
    std::optional<std::string> Leave();
    // The box was edited or calculated: the next walk begins again at the newest.
    void Reset() { FPosition.reset(); }

private:
    std::vector<std::string> FExpressions;
    std::optional<std::size_t> FPosition;  // the expression shown, while walking
    std::string FTyped;
};
