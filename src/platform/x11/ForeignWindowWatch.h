// Keeps an eye on one window that belongs to another X client (the preview's
// host, XScreenSaver's window): its size and whether it still exists. It uses
// a private Xlib connection whose file descriptor the caller may watch, so a
// resize or a DestroyNotify is seen at once. No Qt here.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/x11/X11Windows.h"

namespace quillmere::x11 {

class ForeignWindowWatch {
public:
    // Nothing when no display can be opened or `id` names no window.
    static std::unique_ptr<ForeignWindowWatch> open(std::uint64_t id);
    ~ForeignWindowWatch();
    ForeignWindowWatch(const ForeignWindowWatch&) = delete;
    ForeignWindowWatch& operator=(const ForeignWindowWatch&) = delete;

    // Readable when the server has sent something; then call update().
    int fileDescriptor() const;

    // Reads what the server sent and reports whether the window still exists.
    // Cheap enough for a short timer: one round trip when nothing arrived.
    bool update();

    WindowSize size() const { return m_size; }
    bool alive() const { return m_alive; }

private:
    struct Connection;
    ForeignWindowWatch(std::unique_ptr<Connection> c, std::uint64_t id, WindowSize size);

    std::unique_ptr<Connection> m_conn;
    std::uint64_t m_id;
    WindowSize m_size;
    bool m_alive = true;
};

} // namespace quillmere::x11
