// The program-wide random generator behind RANDOM and RND.
#include <gtest/gtest.h>

#include "engine/KelParser10.h"
#include "engine/KelRandom.h"

namespace {

// From state 0 the first step gives 0·134775813 + 1 = 1, and the draw is that state times 2^-32.
// kDraw2 and kDraw3 are the next two draws, in order.
constexpr Extended kDraw1 = 2.3283064365386962890625E-10L;  // 2^-32
constexpr Extended kDraw2 = 0.0313799395225942134857177734375L;
constexpr Extended kDraw3 = 0.86104846722446382045745849609375L;

// Every test starts from the state of a freshly started program and leaves the state as it found it.
class RandomGenerator : public ::testing::Test {
protected:
    // The shared state is saved before being zeroed, so every test sees the draws of a freshly
    // started program.
    void SetUp() override {
        saved = KelRandomState();
        KelSetRandomState(0);
    }
    // Restoring the state keeps these tests from changing what other tests in the same program
    // draw.
    void TearDown() override { KelSetRandomState(saved); }

private:
    std::uint32_t saved = 0;
};

// The argument does not change the draw in any of these tests: RANDOM(0), RANDOM(1), RANDOM(2) and
// RANDOM(X) all return the next value.
TEST_F(RandomGenerator, EachReadOfRandomGivesTheNextDrawOfAFreshProgram) {
    TKelParser parser;
    parser.SetExpression("RANDOM(0)");
    // Each call to Value evaluates the expression again and advances the state once.
    EXPECT_EQ(parser.Value(), kDraw1);
    EXPECT_EQ(parser.Value(), kDraw2);
    EXPECT_EQ(parser.Value(), kDraw3);
    EXPECT_FALSE(parser.CalcError());
}

TEST_F(RandomGenerator, RndScalesTheDrawByTheTruncatedArgument) {
    TKelParser parser;
    parser.SetExpression("RND(10)");
    // RND multiplies the draw by the truncated argument; -2.7 truncates to -2 and takes the second
    // draw.
    EXPECT_EQ(parser.Value(), 10 * kDraw1);
    parser.SetExpression("RND(-2.7)");
    EXPECT_EQ(parser.Value(), -2 * kDraw2);
}

TEST_F(RandomGenerator, CallsInOneExpressionDrawFromLeftToRight) {
    TKelParser parser;
    // The left operand draws kDraw1 and the right one draws kDraw2.
    parser.SetExpression("RANDOM(1)-RANDOM(2)");
    EXPECT_EQ(parser.Value(), kDraw1 - kDraw2);
}

TEST_F(RandomGenerator, AllComponentsShareOneState) {
    TKelParser first, second;
    first.SetExpression("RANDOM(0)");
    // The two parsers draw from one state, so the draws interleave in call order across them.
    second.SetExpression("RANDOM(X)");
    EXPECT_EQ(first.Value(), kDraw1);
    EXPECT_EQ(second.Value(), kDraw2);
    EXPECT_EQ(first.Value(), kDraw3);
}

TEST_F(RandomGenerator, AnEvaluationStoppedBeforeTheCallDrawsNothing) {
    TKelParser parser;
    parser.SetExpression("1/0+RANDOM(0)");  // the quotient runs first and fails
    parser.Value();
    EXPECT_TRUE(parser.CalcError());
    parser.SetExpression("RANDOM(0)");
    // The first draw still comes out, so the failed expression advanced nothing.
    EXPECT_EQ(parser.Value(), kDraw1);
}

TEST_F(RandomGenerator, StateWrapsModulo2To32) {
    // Starting at the largest state checks that the multiply-add wraps around instead of growing.
    KelSetRandomState(0xFFFFFFFFu);
    // 0xFFFFFFFF * 134775813 + 1 = -134775813 + 1 mod 2^32
    EXPECT_EQ(KelRandomDraw(), static_cast<Extended>(0u - 134775812u) * 0x1p-32L);
    // The new state times 2^-32 equals the draw above, so the draw is the state scaled into [0,
    // 1).
    EXPECT_EQ(KelRandomState(), 0u - 134775812u);
}

}  // namespace
