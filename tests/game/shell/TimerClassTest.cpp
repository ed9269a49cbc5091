/*
 * Steps a set of timers by hand and checks when each reports its end, what its count holds
 * afterwards and which arguments are refused. TimerStep advances the running timers, and isTimeEnd
 * is asked after each step.
 */
#include "game/shell/TimerClass.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace holdout {
namespace {

// The steps (1-based) at which isTimeEnd answered true when asked after every step.
std::vector<int> EndSteps(TimerClass& timers, int timer, int steps) {
    std::vector<int> ends;
    for (int step = 1; step <= steps; ++step) {
        timers.TimerStep();
        if (timers.isTimeEnd(timer)) ends.push_back(step);
    }
    return ends;
}

TEST(Timers, ALoopingTimerEndsEveryLimitPlusOneSteps) {
    TimerClass timers(3);
    timers.Timer_start(1, 2, true);
    // With a limit of 2 the first end comes at step 2, and the following ones are three steps
    // apart: 5 and 8.
    EXPECT_EQ(EndSteps(timers, 1, 9), (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(timers.now_timers[0], 0) << "other timers do not run";
}

TEST(Timers, AOneShotTimerEndsOnceStopsAndKeepsItsCount) {
    TimerClass timers(1);
    timers.Timer_start(0, 3);
    EXPECT_EQ(EndSteps(timers, 0, 6), (std::vector<int>{3}));
    EXPECT_FALSE(timers.timer_start[0]);
    EXPECT_EQ(timers.now_timers[0], 3);
    timers.Timer_start(0, 3);
    EXPECT_TRUE(timers.isTimeEnd(0)) << "started again at the limit it ended on";

    // Starting does not reset the count: it goes on from 3, one step makes it 4, and the stop
    // holds it there, below the limit of 5.
    timers.Timer_start(0, 5);
    timers.TimerStep();
    timers.Timer_stop(0);
    timers.TimerStep();
    EXPECT_EQ(timers.now_timers[0], 4) << "a stopped timer does not count";
    EXPECT_FALSE(timers.isTimeEnd(0));
}

TEST(Timers, ATimerNumberOutsideTheSetIsRefused) {
    TimerClass timers(2);
    EXPECT_THROW(timers.Timer_start(2, 1), std::out_of_range);
    EXPECT_THROW(timers.isTimeEnd(-1), std::out_of_range);
    EXPECT_THROW(TimerClass(-1), std::invalid_argument);
}

} // namespace
} // namespace holdout
