/* Another program's panel for the tests: a green bar along the top of the
 * first output on the layer shell's top layer, where panels go, holding
 * its height as an exclusive zone and asking for the keyboard to itself.
 * Prints "ready" once the compositor has its first frame; runs until it is
 * ended. Usage: layer_panel HEIGHT */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "wlr-layer-shell-client.h"

/* These stay null until global() binds them, which is how main tells that the compositor lacks one
   of them. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct zwlr_layer_shell_v1* shell;
/* Values of the latest configure event; they mean nothing until configured is set. */
static uint32_t width, height, serial;
static int configured;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        shell = wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1);
}
/* Does nothing, but must exist: libwayland aborts when an event arrives for a listener entry that
   is NULL. */
static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Only stores the event; main acknowledges it and takes the buffer size from here. */
static void configure(void* data, struct zwlr_layer_surface_v1* layer, uint32_t s, uint32_t w, uint32_t h)
{
    (void)data;
    (void)layer;
    serial = s;
    width = w;
    height = h;
    configured = 1;
}
static void closed(void* data, struct zwlr_layer_surface_v1* layer)
{
    (void)data;
    (void)layer;
    exit(0);
}
static const struct zwlr_layer_surface_v1_listener layer_listener = {configure, closed};

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: layer_panel HEIGHT\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "layer_panel: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* Waits until the compositor has announced its globals; without this the check below would
       find all three pointers null. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !shell) {
        fprintf(stderr, "layer_panel: the compositor has no layer shell\n");
        return 1;
    }
    struct wl_surface* surface = wl_compositor_create_surface(compositor);
    struct zwlr_layer_surface_v1* layer =
        zwlr_layer_shell_v1_get_layer_surface(shell, surface, NULL, ZWLR_LAYER_SHELL_V1_LAYER_TOP, "panel");
    zwlr_layer_surface_v1_add_listener(layer, &layer_listener, NULL);
    const uint32_t bar = (uint32_t)strtoul(argv[1], NULL, 10);
    zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    /* Width 0 leaves the width to the compositor, which the protocol allows only because the bar
       is anchored to both left and right. */
    zwlr_layer_surface_v1_set_size(layer, 0, bar);
    zwlr_layer_surface_v1_set_exclusive_zone(layer, (int32_t)bar);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    /* This first commit carries no buffer on purpose: it asks for a configure event, and attaching
       a buffer before that event is acknowledged is a protocol error. */
    wl_surface_commit(surface);
    while (!configured)
        if (wl_display_dispatch(display) < 0)
            return 1;
    zwlr_layer_surface_v1_ack_configure(layer, serial);

    /* Four bytes per pixel with no padding between rows: 1280 x 30 gives a stride of 5120 and a
       size of 153600 bytes. */
    const int stride = (int)width * 4, size = stride * (int)height;
    const int fd = memfd_create("layer_panel", 0);
    /* A new memfd is empty, so it must be given its size before the mapping is written to. */
    if (fd < 0 || ftruncate(fd, size) < 0)
        return 1;
    /* MAP_SHARED makes the pixels written here visible to the compositor, which gets the same
       descriptor through the pool. */
    uint32_t* pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return 1;
    for (int i = 0; i < size / 4; ++i)
        pixels[i] = 0xff00ff00u; /* opaque green */
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, (int)width, (int)height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, (int)width, (int)height);
    /* The buffer and the damage are only pending until this commit applies them together. */
    wl_surface_commit(surface);
    /* Returns once the compositor has handled the commit, so "ready" is not printed too early. */
    wl_display_roundtrip(display);
    printf("ready\n");
    /* Output to a pipe is held back in a buffer, and a test waiting for the line would not see it
       while the panel runs. */
    fflush(stdout);
    /* Keeps the connection, and with it the panel, alive; ends when the connection fails, or
       through closed() when the compositor closes the surface. */
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
