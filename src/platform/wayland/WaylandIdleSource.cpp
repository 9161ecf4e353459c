/*
 * Turns the compositor's idle and resume events into calls on IdleEvents. makeIdleSource opens the
 * connection, and start binds the globals, picks one of the two protocols and asks for a
 * notification after the given time. From then on dispatch reads the connection and lets
 * libwayland run the listeners. These only append to m_pending, which dispatch then empties into
 * the caller's IdleEvents in the order of arrival.
 */
#include "platform/wayland/WaylandIdleSource.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace quillmere::wayland {

namespace {

class WaylandIdleSource final : public IdleSource {
public:
    explicit WaylandIdleSource(wl_display* d) : m_display(d) {}
    ~WaylandIdleSource() override
    {
        // start may have stopped part way, so any of these can still be null. The proxies go
        // before the disconnect, because destroying one still uses the display.
        if (m_extNotification)
            ext_idle_notification_v1_destroy(m_extNotification);
        if (m_extNotifier)
            ext_idle_notifier_v1_destroy(m_extNotifier);
        if (m_kdeTimeout)
            org_kde_kwin_idle_timeout_release(m_kdeTimeout);
        if (m_kdeIdle)
            org_kde_kwin_idle_destroy(m_kdeIdle);
        if (m_seat)
            wl_seat_destroy(m_seat);
        if (m_registry)
            wl_registry_destroy(m_registry);
        wl_display_disconnect(m_display);
    }

    bool start(int seconds, std::string& why)
    {
        m_registry = wl_display_get_registry(m_display);
        static const wl_registry_listener registryListener = {
            [](void* self, wl_registry* r, std::uint32_t id, const char* interface, std::uint32_t) {
                static_cast<WaylandIdleSource*>(self)->global(r, id, interface);
            },
            [](void*, wl_registry*, std::uint32_t) {},
        };
        // libwayland keeps the pointer to the listener, not a copy, so it is static; `this` is
        // kept as the callbacks' data, so the object must stay at one address.
        wl_registry_add_listener(m_registry, &registryListener, this);
        // The compositor announces its globals before it answers the roundtrip, so global() has
        // filled the members tested below.
        if (wl_display_roundtrip(m_display) < 0) {
            why = "the Wayland compositor went away";
            return false;
        }
        if (!m_seat) {
            why = "the Wayland compositor has no seat";
            return false;
        }
        // Both protocols count in milliseconds: 300 seconds become 300000.
        const std::uint32_t ms = static_cast<std::uint32_t>(seconds) * 1000u;
        if (m_extNotifier) {
            static const ext_idle_notification_v1_listener listener = {
                [](void* self, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(self)->m_pending.push_back(true); },
                [](void* self, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(self)->m_pending.push_back(false); },
            };
            // The time comes before the seat here, but after it in the KDE request below. Adding
            // the listener afterwards misses nothing, as events are only dispatched later.
            m_extNotification = ext_idle_notifier_v1_get_idle_notification(m_extNotifier, ms, m_seat);
            ext_idle_notification_v1_add_listener(m_extNotification, &listener, this);
            m_name = "ext-idle-notify-v1";
        } else if (m_kdeIdle) {
            static const org_kde_kwin_idle_timeout_listener listener = {
                [](void* self, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(self)->m_pending.push_back(true); },
                [](void* self, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(self)->m_pending.push_back(false); },
            };
            m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, ms);
            org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &listener, this);
            m_name = "org_kde_kwin_idle";
        } else {
            why = "the Wayland compositor offers no idle protocol (ext-idle-notify-v1, org_kde_kwin_idle)";
            return false;
        }
        // Requests are only buffered until a flush; without this one the compositor would not yet
        // know of the timeout.
        wl_display_flush(m_display);
        return true;
    }

    const char* name() const override { return m_name; }
    int fd() const override { return wl_display_get_fd(m_display); }

    bool dispatch(IdleEvents& events) override
    {
        // Called when the connection is readable (or once, after start, when
        // everything may already have been read): take what is there.
        // (Reading never blocks: libwayland reads what has arrived.)
        if (wl_display_prepare_read(m_display) == 0 && wl_display_read_events(m_display) < 0)
            return false;
        // With events already queued, wl_display_prepare_read fails and the read is skipped; this
        // call then runs the listeners for what is queued.
        if (wl_display_dispatch_pending(m_display) < 0)
            return false;
        for (const bool idle : m_pending) {
            if (idle)
                events.idle();
            else
                events.active();
        }
        m_pending.clear();
        // EAGAIN means the socket is full for now: the remaining requests stay buffered for a
        // later flush, and the connection still counts as good.
        return wl_display_flush(m_display) >= 0 || errno == EAGAIN;
    }

private:
    void global(wl_registry* r, std::uint32_t id, const char* interface)
    {
        // The first seat is kept: a second one fails this test, matches neither name below and is
        // ignored.
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat)
            m_seat = static_cast<wl_seat*>(wl_registry_bind(r, id, &wl_seat_interface, 1));
        else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
            m_extNotifier = static_cast<ext_idle_notifier_v1*>(wl_registry_bind(r, id, &ext_idle_notifier_v1_interface, 1));
        else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
            m_kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(r, id, &org_kde_kwin_idle_interface, 1));
    }

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_extNotifier = nullptr;
    ext_idle_notification_v1* m_extNotification = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    const char* m_name = "";
    std::vector<bool> m_pending; // idle (true) and resumed (false), in order
};

} // namespace

std::unique_ptr<IdleSource> makeIdleSource(int seconds, std::string& why)
{
    wl_display* d = wl_display_connect(nullptr);
    if (!d) {
        why = "cannot connect to the Wayland compositor";
        return nullptr;
    }
    // The source owns the connection from here on, so a failed start disconnects through its
    // destructor.
    auto source = std::make_unique<WaylandIdleSource>(d);
    if (!source->start(seconds, why))
        return nullptr;
    return source;
}

} // namespace quillmere::wayland
