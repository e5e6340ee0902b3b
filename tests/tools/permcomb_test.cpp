// Permutations and combinations, exact for every N and M up to 99.
#include <gtest/gtest.h>

#include <gmp.h>

#include <atomic>
#include <string>

#include "tools/core/PermComb.h"

namespace {

// mpz_sizeinbase may count one digit too many. The buffer keeps room for the terminating NUL, and
// the string is cut at the first NUL.
std::string Binomial(unsigned long n, unsigned long k) {
    mpz_t v;
    mpz_init(v);
    mpz_bin_uiui(v, n, k);
    std::string s(mpz_sizeinbase(v, 10) + 1, '\0');
    mpz_get_str(s.data(), 10, v);
    s.resize(s.find('\0'));
    mpz_clear(v);
    return s;
}

// A null permutation text leaves that value unchecked. When M exceeds N, both values are 0.
TEST(PermComb, Values) {
    const struct {
        int n, m;
        const char* perm;
        const char* comb;
    } cases[] = {
        {33, 6, "797448960", "1107568"},
        {0, 0, "1", "1"},
        {7, 0, "1", "1"},
        {5, 5, "120", "1"},
        {5, 7, "0", "0"},  // M > N: the factors run through 0
        {0, 99, "0", "0"},
        {70, 33, nullptr, "100226479430802391940"},
        {70, 35, nullptr, "112186277816662845432"},
        {99, 49, nullptr, "50445672272782096667406248628"},
    };
    for (const auto& c : cases) {
        if (c.perm) {
            EXPECT_EQ(tools::Permutation(c.n, c.m), c.perm) << c.n << "," << c.m;
        }
        EXPECT_EQ(tools::Combination(c.n, c.m), c.comb) << c.n << "," << c.m;
    }
}

TEST(PermComb, NinetyNineFactorial) {
    const std::string f = tools::Permutation(99, 99);
    // 99! ends in 99/5 + 99/25 = 19 + 3 = 22 zeros, rounded down.
    EXPECT_EQ(f.size(), 156u);
    EXPECT_EQ(f.substr(0, 12), "933262154439");
    EXPECT_EQ(f.substr(f.size() - 22), std::string(22, '0'));
}

// All 5050 pairs with M ≤ N are compared against GMP's binomial.
TEST(PermComb, CombinationsExactOverTheWholeRange) {
    for (int n = 0; n <= 99; ++n)
        for (int m = 0; m <= n; ++m)
            ASSERT_EQ(tools::Combination(n, m), Binomial(static_cast<unsigned long>(n), static_cast<unsigned long>(m)))
                << n << "," << m;
}

// A set flag stops both before their first factor; one never set changes no digit.
TEST(PermComb, CancelStopsAndANeverSetFlagChangesNothing) {
    // The set flag exists before either call starts, so both must throw before computing.
    const std::atomic_bool cancelled{true}, never{false};
    EXPECT_THROW(tools::Permutation(99, 50, &cancelled), EEvaluationCancelled);
    EXPECT_THROW(tools::Combination(99, 50, &cancelled), EEvaluationCancelled);
    EXPECT_EQ(tools::Permutation(99, 50, &never), tools::Permutation(99, 50));
    EXPECT_EQ(tools::Combination(99, 50, &never), Binomial(99, 50));
}

}  // namespace
