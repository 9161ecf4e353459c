/*
 * Keeps each timer's wanted state and forwards changes to the host once the window is shown.
 */
#include "saver/SaverTimers.h"

namespace quillmere {

SaverTimerTable::SaverTimerTable(SaverHost& host) : m_host(host)
{
    for (const SaverTimerSpec& t : kSaverTimers)
        m_wanted[index(t.timer)] = t.enabledAtCreation;
}

void SaverTimerTable::setEnabled(SaverTimer timer, bool enabled)
{
    const std::size_t i = index(timer);
    // An unchanged state returns early, so the host gets no second start or stop.
    if (m_wanted[i] == enabled)
        return;
    m_wanted[i] = enabled;
    if (!m_shown)
        return;
    if (enabled)
        m_host.startTimer(timer, timerSpec(timer).intervalMs);
    else
        m_host.stopTimer(timer);
}

void SaverTimerTable::windowShown()
{
    if (m_shown)
        return;
    m_shown = true;
    // TimerCal, off at creation, starts here at 1000 ms if setEnabled() switched it on earlier.
    for (const SaverTimerSpec& t : kSaverTimers) {
        if (m_wanted[index(t.timer)])
            m_host.startTimer(t.timer, t.intervalMs);
    }
}

} // namespace quillmere
