// Walking back and forth through the expressions of the history, as a shell does with its commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ExpressionRecall.h"

namespace {

// One walk: `keys` and `shown` must be equally long, which the test asserts before stepping
// through them.
struct TWalk {
    const char* name;
    std::vector<std::string> history;
    const char* keys;                // U up, D down, E escape, T the box is typed in (Reset)
    std::vector<std::string> shown;  // after each key, what the box then holds ("-" when it stays as it is)
};

class ExpressionRecallWalk : public ::testing::TestWithParam<TWalk> {};

TEST_P(ExpressionRecallWalk, ShowsWhatAShellWould) {
    const TWalk& walk = GetParam();
    TExpressionRecall recall;
    for (const std::string& expression : walk.history) recall.Add(expression);
    // The box starts as "typed" so the test can see that a walk remembers it and gives it back on
    // Down past the newest or on Escape.
    std::string box = "typed";
    const std::string keys = walk.keys;
    ASSERT_EQ(keys.size(), walk.shown.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::optional<std::string> next;
        switch (keys[k]) {
            // Older receives the box's current text, which is how the walk learns what to hand
            // back when it ends.
            case 'U': next = recall.Older(box); break;
            case 'D': next = recall.Newer(); break;
            case 'E': next = recall.Leave(); break;
            default:
                // Any key other than U, D or E acts as typing. It resets the walk and puts
                // "edited" in the box, so the next Up starts again at the newest entry and Down
                // past it returns "edited".
                recall.Reset();
                box = "edited";
                next = box;
        }
        // An empty result leaves the box as it was and is recorded as "-".
        if (next) box = *next;
        EXPECT_EQ(next ? box : "-", walk.shown[k]) << walk.name << ", key " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExpressionRecallWalk,
    ::testing::Values(
        TWalk{"an empty history has nothing to recall", {}, "UDE", {"-", "-", "-"}},
        TWalk{"up walks back to the oldest and stops there", {"1+1", "2*3", "9/3"}, "UUUU", {"9/3", "2*3", "1+1", "-"}},
        TWalk{"down walks forward and then gives back what was typed",
              {"1+1", "2*3"},
              "UUDDD",
              {"2*3", "1+1", "2*3", "typed", "-"}},
        TWalk{"escape gives back what was typed", {"1+1", "2*3"}, "UUE", {"2*3", "1+1", "typed"}},
        TWalk{"escape outside a walk changes nothing", {"1+1"}, "E", {"-"}},
        TWalk{"typing ends the walk: the next one starts at the newest and keeps the edit",
              {"1+1", "2*3"},
              "UUTUD",
              {"2*3", "1+1", "edited", "2*3", "edited"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// At counts from zero in the order of Add: with two entries, At(1) is the second, kept with its
// spaces, and At(2) is empty. After Clear nothing can be recalled.
TEST(ExpressionRecall, HistoryLinesGiveTheirExpressionsUntilCleared) {
    TExpressionRecall recall;
    recall.Add("1+1");
    recall.Add("2 * 3");
    EXPECT_EQ(recall.At(1), "2 * 3");
    EXPECT_EQ(recall.At(2), std::nullopt);
    recall.Clear();
    EXPECT_EQ(recall.At(0), std::nullopt);
    EXPECT_EQ(recall.Older("x"), std::nullopt);
}

}  // namespace
