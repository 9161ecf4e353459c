/*
 * Decides when idleness should start the saver, and turns polled idle times into the edges that
 * decision takes. IdlePoll::sample yields an edge, and IdleWatch moves between its states on
 * idle(), active() and saverEnded().
 */
#include "idle/IdleWatch.h"

#include <algorithm>

#include "music/MidiPlaylist.h"

namespace quillmere {

std::string otherSaverName(OtherSaver saver)
{
    switch (saver) {
    case OtherSaver::XScreenSaver:
        return "XScreenSaver";
    case OtherSaver::Mate:
        return "MATE's screen saver";
    case OtherSaver::Nobody:
        break;
    }
    return "";
}

bool IdleWatch::idle(OtherSaver inCharge)
{
    if (m_state != State::Waiting)
        return false;
    // AfterIdle makes further idle() calls return false until active() is called.
    if (inCharge != OtherSaver::Nobody) {
        m_state = State::AfterIdle;
        return false;
    }
    m_state = State::SaverRunning;
    m_inputSinceStart = false;
    return true;
}

void IdleWatch::active()
{
    // The state stays SaverRunning, so no second saver can start before saverEnded(), which uses
    // this flag.
    if (m_state == State::SaverRunning)
        m_inputSinceStart = true;
    else
        m_state = State::Waiting;
}

void IdleWatch::saverEnded()
{
    if (m_state != State::SaverRunning)
        return;
    // The input that ended the saver starts the next idle time; a saver that
    // ended on its own (or never showed) leaves the user idle as before, and
    // starting it again at once would only repeat that.
    m_state = m_inputSinceStart ? State::Waiting : State::AfterIdle;
}

IdlePoll::Edge IdlePoll::sample(std::int64_t nowMs, std::int64_t idleMs, bool heldOff)
{
    if (heldOff) {
        m_held = m_everHeld = true;
        m_lastHeldAt = nowMs;
    } else {
        m_held = false;
    }
    std::int64_t effective = heldOff ? 0 : idleMs;
    // The source's own count may run on through a hold, so it is capped by the time since the last
    // held sample: idle 901000 ms, sampled 1000 ms after that, counts as 1000.
    if (m_everHeld && !heldOff)
        effective = std::min(effective, nowMs - m_lastHeldAt);
    effective = std::max<std::int64_t>(effective, 0);

    Edge edge = Edge::None;
    // Any drop since the last sample means input or a new hold, even if the value is still above
    // the threshold.
    if (m_idle && effective < m_lastEffective) {
        m_idle = false;
        edge = Edge::Active;
    } else if (!m_idle && effective >= m_threshold) {
        m_idle = true;
        edge = Edge::Idle;
    }
    m_lastEffective = effective;
    return edge;
}

std::int64_t IdlePoll::nextSampleInMs() const
{
    constexpr std::int64_t kMost = 1000, kLeast = 20;
    if (m_idle || m_held)
        return kMost;
    // With a threshold of 60000 and 59700 reached, the next sample is due in 300 ms; the lower
    // bound prevents a busy loop near the end.
    return std::clamp(m_threshold - m_lastEffective, kLeast, kMost);
}

std::int64_t idleThresholdMs(std::int16_t idleMinutes)
{
    if (std::find(kSoundOffMinutes.begin(), kSoundOffMinutes.end(), idleMinutes) == kSoundOffMinutes.end())
        return 0;
    return std::int64_t{idleMinutes} * 60 * 1000;
}

} // namespace quillmere
