// The saver window's six timers: each one's name, interval and whether it
// runs from the window's creation. The one table every frontend makes its
// timers from; frmMain switches them later through SaverHost.
#pragma once

#include <array>
#include <cstddef>

#include "platform/SaverHost.h"

namespace quillmere {

struct SaverTimerSpec {
    SaverTimer timer;
    const char* name;       // the timer's own name, for object names and logs
    int intervalMs;
    // Whether it runs when the window is created, before any load step
    // switches it. A host starts the running ones once the window is shown.
    bool enabledAtCreation;
};

inline constexpr std::array<SaverTimerSpec, 6> kSaverTimers{{
    {SaverTimer::Timer1, "Timer1", 10, true},
    {SaverTimer::Timer2, "Timer2", 1000, true},
    {SaverTimer::Timer3, "Timer3", 1000, true},
    {SaverTimer::Timer4, "Timer4", 1000, true},
    {SaverTimer::TimerMIDI, "TimerMIDI", 1000, true},
    {SaverTimer::TimerCal, "TimerCal", 1000, false},
}};

// The row of `timer` (the table is in the enumeration's order).
constexpr const SaverTimerSpec& timerSpec(SaverTimer timer)
{
    return kSaverTimers[static_cast<std::size_t>(timer)];
}

inline const char* timerName(SaverTimer timer)
{
    return timerSpec(timer).name;
}

} // namespace quillmere
