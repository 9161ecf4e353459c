// Whether anybody can see the saver. Each face reports whether the outputs
// it knows of are lit (Windows its console display, X11 its DPMS level, a
// Wayland compositor each output's power mode); the rule here decides what
// follows. With every reported output dark the saver draws no frames: the
// frame timer stops, so a saver nobody sees costs next to nothing. Music,
// the picture cycle and the other timers go on as before. The frame timer
// starts again the moment one output is lit.
#pragma once

#include <map>
#include <string>

#include "saver/SaverTimers.h"

namespace quillmere {

enum class OutputPower { On, Off };

class DisplaySleep {
public:
    explicit DisplaySleep(SaverTimerTable& timers) : m_timers(timers) {}

    // `output` is the face's own name for it; a face that sees only one
    // state for all its screens reports one name.
    void report(const std::string& output, OutputPower power);
    // The output is gone: its state no longer counts.
    void forget(const std::string& output);

    // Asleep while at least one output is reported and none of them is lit.
    // Outputs no face has spoken of count for nothing: a face that cannot
    // tell keeps the saver drawing.
    bool asleep() const { return m_asleep; }

private:
    void decide();

    SaverTimerTable& m_timers;
    std::map<std::string, OutputPower> m_outputs;
    bool m_asleep = false;
};

} // namespace quillmere
