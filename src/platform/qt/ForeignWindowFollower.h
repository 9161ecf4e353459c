// Follows a window that belongs to another X client (the preview's host,
// XScreenSaver's window): reports its size whenever the X server says
// something and every quarter second, and ends the process when the window
// goes away, since nobody tells a child that its foreign parent did.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/x11/ForeignWindowWatch.h"

namespace quillmere {

class ForeignWindowFollower {
public:
    // Nothing when `id` names no window on the display.
    static std::unique_ptr<ForeignWindowFollower> open(std::uint64_t id);

    x11::WindowSize size() const { return m_watch->size(); }

    // Starts following; `sized` runs on every look that finds the window.
    void follow(std::function<void(x11::WindowSize)> sized);

private:
    explicit ForeignWindowFollower(std::unique_ptr<x11::ForeignWindowWatch> watch);
    void look();

    std::unique_ptr<x11::ForeignWindowWatch> m_watch;
    QSocketNotifier m_events;
    QTimer m_poll;
    std::function<void(x11::WindowSize)> m_sized;
};

} // namespace quillmere
