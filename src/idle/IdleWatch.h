// When the idle watcher starts the saver: after the chosen time without
// input, when no saver of ours runs and no other screen saver is in charge,
// and then not again before the user has been back. Fed by an idle source's
// edges (Wayland's idle notifications) or by polled idle times (X11, GNOME)
// through IdlePoll. Knows no window system, no bus and no process.
#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// A screen-saver daemon that runs the screen saving itself; where one does,
// the watcher leaves it to that daemon.
enum class OtherSaver { Nobody, XScreenSaver, Mate };

// The daemon's name as the dialog shows it ("" for Nobody).
std::string otherSaverName(OtherSaver saver);

class IdleWatch {
public:
    enum class State {
        Waiting,      // for the idle time
        SaverRunning, // ours, started by us
        AfterIdle,    // the idle time passed (or the saver ended) without new input
    };

    // The user has been idle for the whole time. True: start the saver now.
    bool idle(OtherSaver inCharge);
    // Input again.
    void active();
    // The saver we started has gone, whatever its exit status (a saver that
    // refused to start because another one runs included).
    void saverEnded();

    State state() const { return m_state; }

private:
    State m_state = State::Waiting;
    bool m_inputSinceStart = false;
};

// Turns an idle time sampled now and then into the edges IdleWatch takes.
// While blanking is held off (a video player, a presentation) the user counts
// as active, so the idle time is counted again from its end, as the Wayland
// compositors do with their idle inhibitors.
class IdlePoll {
public:
    enum class Edge { None, Idle, Active };

    explicit IdlePoll(std::int64_t thresholdMs) : m_threshold(thresholdMs) {}

    // `nowMs`: a monotonic clock; `idleMs`: the source's time since the last
    // input; `heldOff`: blanking is held off at this moment.
    Edge sample(std::int64_t nowMs, std::int64_t idleMs, bool heldOff);

    // How long until the next sample is worth taking: no later than the idle
    // time could be reached, and at most a second, so input and a hold are
    // seen soon.
    std::int64_t nextSampleInMs() const;

private:
    std::int64_t m_threshold;
    bool m_idle = false;
    bool m_held = false;
    bool m_everHeld = false;
    std::int64_t m_lastHeldAt = 0;
    std::int64_t m_lastEffective = 0;
};

// The idle time in milliseconds that `IdleMinutes` asks for, or 0 when it
// is off: absent, 0, or not one of the minute values the dialog offers.
std::int64_t idleThresholdMs(std::int16_t idleMinutes);

} // namespace quillmere
