/* Watches one pixel of the root window: prints its colour as "r,g,b" at the
 * start and again each time it changes, polling every 20 ms, until COUNT
 * lines were printed or SECONDS have passed. A screenshot per probe is far
 * too slow to see every picture of a saver that changes once a second.
 * Usage: pixel_watch X Y COUNT SECONDS
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: pixel_watch X Y COUNT SECONDS\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]), count = atoi(argv[3]);
    const double end = now() + atof(argv[4]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "pixel_watch: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    unsigned long last = 0;
    int printed = 0;
    while (printed < count && now() < end) {
        XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (img) {
            const unsigned long p = XGetPixel(img, 0, 0);
            if (printed == 0 || p != last) {
                printf("%lu,%lu,%lu\n", (p & img->red_mask) >> 16, (p & img->green_mask) >> 8, p & img->blue_mask);
                fflush(stdout);
                last = p;
                ++printed;
            }
            XDestroyImage(img);
        }
        const struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(d);
    return 0;
}
