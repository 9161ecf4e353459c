// Tells, without a round trip of its own, when the X server has worked
// through every request sent before a point. A cheap request is sent at that
// point and its reply collected later: by then it has nearly always arrived,
// so waiting for it costs no sleep. No Qt here.
#pragma once

struct xcb_connection_t;

namespace quillmere::x11 {

class RequestFence {
public:
    explicit RequestFence(xcb_connection_t* connection) : m_connection(connection) {}
    ~RequestFence();
    RequestFence(const RequestFence&) = delete;
    RequestFence& operator=(const RequestFence&) = delete;

    // Marks the point: everything sent so far on the connection comes before it.
    void mark();
    // Returns once the server has handled everything before the last mark.
    void wait();

private:
    xcb_connection_t* m_connection;
    unsigned int m_sequence = 0;
    bool m_pending = false;
};

} // namespace quillmere::x11
