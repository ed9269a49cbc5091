/*
 * Keeps four parallel vectors, one entry per timer, that Timer_start fills in, TimerStep advances
 * and isTimeEnd reads. Callers step the set first and then ask; Index guards the calls that take a
 * timer number.
 */
#include "game/shell/TimerClass.h"

#include <stdexcept>
#include <string>

namespace holdout {

TimerClass::TimerClass(int count_timers) {
    if (count_timers < 0)
        throw std::invalid_argument("TimerClass: " + std::to_string(count_timers) + " timers asked for");
    auto n = static_cast<size_t>(count_timers);
    timers.assign(n, 0);
    now_timers.assign(n, 0);
    isloop.assign(n, false);
    timer_start.assign(n, false);
}

size_t TimerClass::Index(int numTimer) const {
    if (numTimer < 0 || static_cast<size_t>(numTimer) >= timers.size())
        throw std::out_of_range("TimerClass: there is no timer " + std::to_string(numTimer) + " (it has " +
                                std::to_string(timers.size()) + ")");
    return static_cast<size_t>(numTimer);
}

void TimerClass::Timer_start(int numTimer, int Time, bool isLoop) {
    size_t i = Index(numTimer);
    timer_start[i] = true;
    timers[i] = Time;
    isloop[i] = isLoop;
}

void TimerClass::Timer_stop(int numTimer) {
    timer_start[Index(numTimer)] = false;
}

void TimerClass::TimerStep() {
    for (size_t i = 0; i < timers.size(); ++i) {
        if (!timer_start[i]) continue;
        // A looping timer with limit 3 counts 1, 2, 3, 0, so it sits on its limit once in 4 steps.
        if (now_timers[i] < timers[i])
            ++now_timers[i];
        else if (isloop[i])
            now_timers[i] = 0;
    }
}

bool TimerClass::isTimeEnd(int numTime) {
    size_t i = Index(numTime);
    if (!timer_start[i] || now_timers[i] != timers[i]) return false;
    // A one-shot timer answers true to a single call; a looping one does so until the next step.
    if (!isloop[i]) timer_start[i] = false;
    return true;
}

} // namespace holdout
