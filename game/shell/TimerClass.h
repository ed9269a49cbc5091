#pragma once

#include <cstddef>
#include <vector>

namespace holdout {

// A set of timers that count steps (one TimerStep each), for code that wants "every n frames".
class TimerClass {
public:
    explicit TimerClass(int count_timers);

    std::vector<int> timers;     // each timer's limit in steps
    std::vector<int> now_timers; // each timer's count
    std::vector<bool> isloop;
    std::vector<bool> timer_start; // running

    void Timer_start(int numTimer, int Time) { Timer_start(numTimer, Time, false); }
    // The count is kept: a timer started again at the limit it ended on ends at once.
    void Timer_start(int numTimer, int Time, bool isLoop);
    void Timer_stop(int numTimer);
    void TimerStep();
    // True when the timer sits on its limit; a one-shot timer stops there, a looping one reports
    // once per cycle of limit + 1 steps.
    bool isTimeEnd(int numTime);

private:
    // Throws std::out_of_range naming the timer when there is none of that number.
    std::size_t Index(int numTimer) const;
};

} // namespace holdout
