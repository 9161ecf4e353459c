/* Input for tests on KWin, whose virtual seat has neither keyboard nor
 * pointer: KWin's fake-input protocol (plasma-wayland-protocols). The device
 * exists only while this runs, and a client binds it only once it has come:
 * this waits 1.5 s first. Usage: kwin_input key EVDEV_CODE...
 *                                kwin_input click X Y   (left button at X, Y) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <wayland-client.h>

#include "fake-input-client.h"

static struct org_kde_kwin_fake_input* fake;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(int argc, char** argv)
{
    if (argc < 3 || (strcmp(argv[1], "key") != 0 && !(strcmp(argv[1], "click") == 0 && argc == 4))) {
        fprintf(stderr, "usage: kwin_input key EVDEV_CODE... | kwin_input click X Y\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_input: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake) {
        fprintf(stderr, "kwin_input: the compositor has no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake, "quillmere tests", "input for end-to-end tests");
    wl_display_roundtrip(display);
    usleep(1500 * 1000);
    if (strcmp(argv[1], "key") == 0) {
        for (int i = 2; i < argc; ++i) {
            const uint32_t code = (uint32_t)strtoul(argv[i], NULL, 10);
            org_kde_kwin_fake_input_keyboard_key(fake, code, WL_KEYBOARD_KEY_STATE_PRESSED);
            org_kde_kwin_fake_input_keyboard_key(fake, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        }
    } else {
        const uint32_t left = 0x110; /* BTN_LEFT */
        org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_int(atoi(argv[2])),
                                                        wl_fixed_from_int(atoi(argv[3])));
        org_kde_kwin_fake_input_button(fake, left, WL_POINTER_BUTTON_STATE_PRESSED);
        org_kde_kwin_fake_input_button(fake, left, WL_POINTER_BUTTON_STATE_RELEASED);
    }
    wl_display_roundtrip(display);
    /* Delivered before the device goes with this connection. */
    usleep(300 * 1000);
    org_kde_kwin_fake_input_destroy(fake);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
