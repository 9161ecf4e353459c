// A queue of our own on the toolkit's Wayland connection, and the
// compositor's globals seen through it: what comes for the proxies made
// from it is dispatched only where we dispatch this queue, so nothing of
// ours runs inside the toolkit's dispatching, nor the toolkit's inside ours.
#pragma once

#include <wayland-client.h>

namespace quillmere::wayland {

struct PrivateQueue {
    // Hears the globals through `listener` (with `data`), in one round trip.
    PrivateQueue(wl_display* connection, const wl_registry_listener* listener, void* data)
        : display(connection), queue(wl_display_create_queue(connection)),
          wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(connection)))
    {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_registry_add_listener(registry, listener, data);
        roundtrip();
    }
    ~PrivateQueue()
    {
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(wrapper);
        wl_event_queue_destroy(queue);
    }
    PrivateQueue(const PrivateQueue&) = delete;
    PrivateQueue& operator=(const PrivateQueue&) = delete;

    int roundtrip() { return wl_display_roundtrip_queue(display, queue); }

    wl_display* display;
    wl_event_queue* queue;
    wl_display* wrapper;
    wl_registry* registry = nullptr;
};

} // namespace quillmere::wayland
