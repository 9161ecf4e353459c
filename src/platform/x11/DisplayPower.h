// Whether the X server's screen is lit, as its DPMS extension says. No Qt here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "saver/DisplaySleep.h"

namespace quillmere::x11 {

// What DPMS answers: whether the server can power its monitors down at all,
// whether that is switched on, and the power level (DPMSModeOn 0,
// DPMSModeStandby 1, DPMSModeSuspend 2, DPMSModeOff 3).
struct DpmsState {
    bool capable = false;
    bool enabled = false;
    std::uint16_t level = 0;
};

// Standby, suspend and off all leave the screen dark; DPMS switched off
// leaves it lit. Nothing when the server cannot tell (no DPMS, as on Xvfb).
std::optional<OutputPower> dpmsPower(const std::optional<DpmsState>& state);

// A connection of its own to the X server, asked on each poll.
class DpmsWatch {
public:
    DpmsWatch();
    ~DpmsWatch();
    DpmsWatch(const DpmsWatch&) = delete;
    DpmsWatch& operator=(const DpmsWatch&) = delete;

    // Nothing when no display could be opened or it has no DPMS.
    std::optional<DpmsState> query() const;
    std::optional<OutputPower> poll() const { return dpmsPower(query()); }

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace quillmere::x11
