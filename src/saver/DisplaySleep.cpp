#include "saver/DisplaySleep.h"

#include <algorithm>

namespace quillmere {

void DisplaySleep::report(const std::string& output, OutputPower power)
{
    m_outputs[output] = power;
    decide();
}

void DisplaySleep::forget(const std::string& output)
{
    m_outputs.erase(output);
    decide();
}

void DisplaySleep::decide()
{
    const bool asleep = !m_outputs.empty() && std::none_of(m_outputs.begin(), m_outputs.end(), [](const auto& o) {
        return o.second == OutputPower::On;
    });
    if (asleep == m_asleep)
        return;
    m_asleep = asleep;
    // Only the frames stop; a tick already queued finds the timer off and
    // draws nothing either.
    m_timers.setEnabled(SaverTimer::Timer1, !asleep);
}

} // namespace quillmere
