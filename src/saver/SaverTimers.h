// The saver window's six timers: each one's name, interval and whether it
// runs from the window's creation, and the state every frontend would
// otherwise keep for them (wanted, started, running). A frontend only starts
// and stops a native timer by id and calls back on its tick.
#pragma once

#include <array>
#include <cstddef>

#include "saver/SaverHost.h"

namespace quillmere {

struct SaverTimerSpec {
    SaverTimer timer;
    const char* name;       // the timer's own name, for object names and logs
    int intervalMs;
    // Whether it runs when the window is created, before any load step
    // switches it.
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

// The six timers' states. Nothing fires during the load: until the window
// is shown, switching a timer only records whether it is wanted, and showing
// starts the wanted ones. A timer's handler is never entered again while it
// runs (a frame lets pending events run, and a native timer may come due
// there); other timers and input may run inside it.
class SaverTimerTable {
public:
    explicit SaverTimerTable(SaverHost& host);

    void setEnabled(SaverTimer timer, bool enabled);
    bool enabled(SaverTimer timer) const { return m_wanted[index(timer)]; }
    // The window is on the screen: the wanted timers start.
    void windowShown();
    bool shown() const { return m_shown; }
    bool running(SaverTimer timer) const { return m_running[index(timer)]; }

    // Runs `handler` for one tick of `timer`, unless the timer is off (a tick
    // already queued when it was stopped) or its handler is running now.
    template <class Handler> void tick(SaverTimer timer, Handler&& handler)
    {
        const std::size_t i = index(timer);
        if (!m_shown || !m_wanted[i] || m_running[i])
            return;
        m_running[i] = true;
        struct Done {
            bool& running;
            ~Done() { running = false; }
        } done{m_running[i]};
        handler();
    }

private:
    static constexpr std::size_t index(SaverTimer timer) { return static_cast<std::size_t>(timer); }

    SaverHost& m_host;
    bool m_shown = false;
    std::array<bool, kSaverTimers.size()> m_wanted{};
    std::array<bool, kSaverTimers.size()> m_running{};
};

} // namespace quillmere
