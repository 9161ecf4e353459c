#include "platform/x11/DisplayPower.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace quillmere::x11 {

std::optional<OutputPower> dpmsPower(const std::optional<DpmsState>& state)
{
    if (!state || !state->capable)
        return std::nullopt;
    if (!state->enabled)
        return OutputPower::On;
    return state->level == DPMSModeOn ? OutputPower::On : OutputPower::Off;
}

struct DpmsWatch::Connection {
    Display* display = nullptr;
    bool hasDpms = false;
};

DpmsWatch::DpmsWatch() : m_connection(std::make_unique<Connection>())
{
    m_connection->display = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    m_connection->hasDpms = m_connection->display && DPMSQueryExtension(m_connection->display, &event, &error);
}

DpmsWatch::~DpmsWatch()
{
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

std::optional<DpmsState> DpmsWatch::query() const
{
    if (!m_connection->hasDpms)
        return std::nullopt;
    DpmsState s;
    s.capable = DPMSCapable(m_connection->display);
    CARD16 level = 0;
    BOOL enabled = False;
    if (!DPMSInfo(m_connection->display, &level, &enabled))
        return std::nullopt;
    s.enabled = enabled;
    s.level = level;
    return s;
}

} // namespace quillmere::x11
