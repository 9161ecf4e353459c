// Whether each output of a Wayland compositor is lit, where the compositor
// tells: KDE's DPMS protocol (KWin) or the wlroots output power protocol
// (sway and the other wlroots compositors). A connection of its own, read
// whenever its socket has something. No Qt here, and no rule of the saver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "saver/DisplaySleep.h"

namespace quillmere::wayland {

// KDE's DPMS modes: 0 on, 1 standby, 2 suspend, 3 off; standby and suspend
// leave the output as dark as off.
OutputPower kdeDpmsPower(std::uint32_t mode);
// The wlroots modes: 0 off, 1 on; nothing for a mode it does not define.
std::optional<OutputPower> wlrOutputPower(std::uint32_t mode);

class OutputPowerWatch {
public:
    // `changed` hears an output's name (as Qt names its screen) and its
    // power whenever the compositor says; `gone` when the output goes.
    OutputPowerWatch(std::function<void(const std::string&, OutputPower)> changed,
                     std::function<void(const std::string&)> gone);
    ~OutputPowerWatch();
    OutputPowerWatch(const OutputPowerWatch&) = delete;
    OutputPowerWatch& operator=(const OutputPowerWatch&) = delete;

    // False when there is no compositor, or it tells neither protocol: then
    // nothing is ever reported.
    bool watching() const;
    // The socket to wait on, and what to call when it is readable; false
    // once the connection is lost (nothing more will come).
    int fd() const;
    bool dispatch();

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace quillmere::wayland
