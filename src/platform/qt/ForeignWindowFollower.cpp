#include "ForeignWindowFollower.h"

#include "ProcessEnd.h"

namespace quillmere {

std::unique_ptr<ForeignWindowFollower> ForeignWindowFollower::open(std::uint64_t id)
{
    auto watch = x11::ForeignWindowWatch::open(id);
    if (!watch)
        return nullptr;
    return std::unique_ptr<ForeignWindowFollower>(new ForeignWindowFollower(std::move(watch)));
}

ForeignWindowFollower::ForeignWindowFollower(std::unique_ptr<x11::ForeignWindowWatch> watch)
    : m_watch(std::move(watch)), m_events(m_watch->fileDescriptor(), QSocketNotifier::Read)
{
    m_events.setEnabled(false);
    QObject::connect(&m_events, &QSocketNotifier::activated, &m_events, [this] { look(); });
    // Also ask now and then: an event can be lost, a failed query cannot.
    m_poll.setInterval(250);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { look(); });
}

void ForeignWindowFollower::follow(std::function<void(x11::WindowSize)> sized)
{
    m_sized = std::move(sized);
    m_events.setEnabled(true);
    m_poll.start();
}

void ForeignWindowFollower::look()
{
    // The window is gone and ours went with it; Qt ignores quit() once its
    // window has been destroyed behind its back, and there is nothing to save.
    if (!m_watch->update())
        endProcessNow();
    if (m_sized)
        m_sized(m_watch->size());
}

} // namespace quillmere
