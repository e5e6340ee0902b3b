// The child process that runs the long-integer work: its answer, a cancel that ends it at once, a child that dies.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "base/Exception.h"
#include "tools/core/ChildProcess.h"
#include "tools/core/LongIntProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ChildProcess, GivesBackWhatTheChildComputed) {
    const std::atomic_bool cancelled{false};
    const std::string big(3'000'000, 'x');  // more than a pipe holds at once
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

TEST(ChildProcess, AChildThatDiesIsReportedAsAnError) {
    const std::atomic_bool cancelled{false};
    EXPECT_THROW(tools::RunInChildProcess(
                     [] {
                         raise(SIGKILL);
                         return std::string("never");
                     },
                     cancelled),
                 EOutOfMemory);
    EXPECT_THROW(tools::RunInChildProcess([]() -> std::string { throw std::bad_alloc(); }, cancelled), EOutOfMemory);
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
