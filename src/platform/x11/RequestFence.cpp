#include "RequestFence.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace quillmere::x11 {

RequestFence::~RequestFence()
{
    // A reply nobody collects would stay queued in the connection for ever.
    if (m_pending)
        xcb_discard_reply(m_connection, m_sequence);
}

void RequestFence::mark()
{
    if (m_pending)
        xcb_discard_reply(m_connection, m_sequence);
    m_sequence = xcb_get_input_focus(m_connection).sequence;
    m_pending = true;
    xcb_flush(m_connection);
}

void RequestFence::wait()
{
    if (!m_pending)
        return;
    m_pending = false;
    // A lost connection answers at once with no reply; the caller's own
    // requests fail the same way, and Qt ends the process.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus_cookie_t{m_sequence}, nullptr));
}

} // namespace quillmere::x11
