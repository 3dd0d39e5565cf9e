/*
 * Checks RunLoopTimer, a one-shot timer on a given POSIX clock whose callback runs only while the
 * dispatch run loop is being run. Delays and absolute times are seconds as doubles, and a new
 * schedule replaces the pending one.
 */
#include "desktop/RunLoopTimer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "dispatch/RunLoop.h"

namespace {

using namespace std::chrono_literals;
using desktop::RunLoopTimer;

TEST(RunLoopTimerTest, ATimerFiresOnceInTheRunLoopWhenScheduledAndNeverWhenCancelled) {
    int fired = 0;
    RunLoopTimer timer(CLOCK_MONOTONIC, [&] { ++fired; });
    EXPECT_FALSE(timer.isScheduled());

    const auto start = std::chrono::steady_clock::now();
    timer.scheduleAfter(0.02);
    EXPECT_TRUE(timer.isScheduled());
    EXPECT_TRUE(dispatch::RunLoop::runUntil([&] { return fired > 0; }, 5s));
    // scheduleAfter(0.02) is 20 ms, so the callback must not run before that much steady time has
    // passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    EXPECT_FALSE(timer.isScheduled());
    EXPECT_FALSE(dispatch::RunLoop::runUntil([&] { return fired > 1; }, 60ms)) << "one-shot";

    timer.scheduleAfter(0.01);
    timer.cancel();
    EXPECT_FALSE(timer.isScheduled());
    EXPECT_FALSE(dispatch::RunLoop::runUntil([&] { return fired > 1; }, 60ms));

    // Scheduled again before it fired, it fires at the later time only.
    timer.scheduleAfter(0.01);
    // The 0.03 schedule replaces the 0.01 one: fired reaches 2 and then stays there for 60 ms
    // more.
    timer.scheduleAfter(0.03);
    EXPECT_TRUE(dispatch::RunLoop::runUntil([&] { return fired > 1; }, 5s));
    EXPECT_FALSE(dispatch::RunLoop::runUntil([&] { return fired > 2; }, 60ms));
}

TEST(RunLoopTimerTest, AWallClockTimeInThePastFiresAtOnce) {
    int fired = 0;
    RunLoopTimer timer(CLOCK_REALTIME, [&] { ++fired; });
    // Seconds since the epoch as a double, the unit the CLOCK_REALTIME timer takes in scheduleAt.
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    timer.scheduleAt(now - 60);
    EXPECT_TRUE(dispatch::RunLoop::runUntil([&] { return fired == 1; }, 5s));
}

}  // namespace
