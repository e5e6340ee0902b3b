// The child process that runs the long-integer work: its answer, a cancel that ends it at once, a child that dies
// or cannot start.
#include <gtest/gtest.h>

#include <gmp.h>
#include <sys/resource.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

#include "base/Exception.h"
#include "tests/support/AddressSanitizer.h"
#include "tools/core/ChildProcess.h"
#include "tools/core/LongIntProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ChildProcess, GivesBackWhatTheChildComputed) {
    const std::atomic_bool cancelled{false};
    std::string big(3'000'000, 'x');  // more than a pipe holds at once
    EXPECT_EQ(tools::RunInChildProcess([&] { return big; }, cancelled), big);
    EXPECT_EQ(tools::RunInChildProcess([] { return std::string(); }, cancelled), std::string());
}

TEST(ChildProcess, CancelEndsTheChildWithinMilliseconds) {
    std::atomic_bool cancelled{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancelled = true;
    });
    const auto start = Clock::now();
    const auto answer = tools::RunInChildProcess(
        [] {
            for (;;) pause();
            return std::string();
        },
        cancelled);
    const auto took = Clock::now() - start;
    canceller.join();
    EXPECT_FALSE(answer.has_value());
    EXPECT_LT(took, std::chrono::milliseconds(400));
}

// The class of error says what happened in the child: only memory running out is reported as out of memory.
TEST(ChildProcess, AChildThatEndsWithoutAnAnswerIsReportedForWhatHappened) {
    const std::atomic_bool cancelled{false};
    const auto killed = [] {
        raise(SIGKILL);
        return std::string("never");
    };
    const auto crashed = [] {
        abort();
        return std::string("never");
    };
    const auto failed = []() -> std::string { throw std::runtime_error("no"); };
    const auto outOfMemory = []() -> std::string { throw std::bad_alloc(); };
    // The big-number library's own allocation failing, in a child held to a small address space.
    const auto bigNumberOutOfMemory = [] {
        const rlimit small{512L << 20, 512L << 20};
        setrlimit(RLIMIT_AS, &small);
        mpz_t huge;
        mpz_init2(huge, mp_bitcnt_t(1) << 33);
        mpz_clear(huge);
        return std::string("never");
    };
    const struct {
        const char* what;
        std::function<std::string()> compute;
        bool outOfMemory;
        bool lowersTheAddressSpace;
    } cases[] = {
        {"killed", killed, false, false},
        {"crashed", crashed, false, false},
        {"threw", failed, false, false},
        {"out of memory", outOfMemory, true, false},
        {"big-number library out of memory", bigNumberOutOfMemory, true, true},
    };
    for (const auto& c : cases) {
        // Under the sanitizer the child's allocator runs out of address space on its own terms first.
        if (kAddressSanitizer && c.lowersTheAddressSpace) continue;
        try {
            tools::RunInChildProcess(c.compute, cancelled);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EOutOfMemory& e) {
            EXPECT_TRUE(c.outOfMemory) << c.what;
            EXPECT_EQ(e.Message(), "内存不足，无法完成计算。");
        } catch (const EChildProcessEnded& e) {
            EXPECT_FALSE(c.outOfMemory) << c.what;
            EXPECT_EQ(e.Message(), "计算进程意外结束，无法完成计算。");
        }
    }
}

// With no file descriptor left for the pipe, the child cannot be started; the error says so and the limit
// restored, the next run works.
TEST(ChildProcess, AChildThatCannotStartIsReportedAsSuch) {
    const std::atomic_bool cancelled{false};
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit none{3, files.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    EXPECT_THROW(tools::RunInChildProcess([] { return std::string("x"); }, cancelled), EChildProcessNotStarted);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    EXPECT_EQ(tools::RunInChildProcess([] { return std::string("x"); }, cancelled), "x");
}

TEST(LongIntProcess, AnswersAsTheCalculationInThisProcess) {
    const std::atomic_bool cancelled{false};
    const struct {
        tools::TLongIntOperation operation;
        const char* a;
        const char* b;
    } cases[] = {
        {tools::TLongIntOperation::Add, "0012", "1"},         {tools::TLongIntOperation::Subtract, "5", "12"},
        {tools::TLongIntOperation::Multiply, "1.20", "2.50"}, {tools::TLongIntOperation::Divide, "10", "3"},
        {tools::TLongIntOperation::Divide, "12.5", "0.04"},   {tools::TLongIntOperation::Divide, "1", "0"},
        {tools::TLongIntOperation::Add, "-5", "1"},           {tools::TLongIntOperation::Add, "", "1"},
    };
    for (const auto& c : cases) {
        const auto here = tools::CalculateLongInt(c.operation, c.a, c.b);
        const auto there = tools::CalculateLongIntCancellable(c.operation, c.a, c.b, cancelled);
        ASSERT_TRUE(there.has_value());
        EXPECT_EQ(there->Error, here.Error) << c.a << " " << c.b;
        ASSERT_EQ(there->Value.has_value(), here.Value.has_value());
        if (!here.Value) continue;
        EXPECT_EQ(there->Value->Value, here.Value->Value);
        EXPECT_EQ(there->Value->Remainder, here.Value->Remainder);
        EXPECT_EQ(there->Value->Exact, here.Value->Exact);
        EXPECT_EQ(there->Value->Digits, here.Value->Digits);
    }
}

}  // namespace
