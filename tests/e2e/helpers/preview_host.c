/* A stand-in for a program that hosts another's window: it maps one plain
 * window, prints its id (decimal) on stdout and then obeys signals:
 *   SIGUSR1  resize the window to the --resize size (default 300x200)
 *   SIGUSR2  destroy the window (the process stays until SIGTERM)
 * Button and key presses it receives are printed ("press X Y", "key"), so a
 * test can tell whether input passed through a child window.
 * Usage: preview_host [--size WxH] [--at X,Y] [--resize WxH] [--title TITLE]
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>

static volatile sig_atomic_t want_resize = 0;
static volatile sig_atomic_t want_destroy = 0;
static volatile sig_atomic_t want_quit = 0;

static void on_signal(int sig)
{
    if (sig == SIGUSR1)
        want_resize = 1;
    else if (sig == SIGUSR2)
        want_destroy = 1;
    else
        want_quit = 1;
}

int main(int argc, char** argv)
{
    unsigned w = 152, h = 112, rw = 300, rh = 200;
    int x = 100, y = 100;
    const char* title = "preview host";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--size"))
            sscanf(argv[i + 1], "%ux%u", &w, &h);
        else if (!strcmp(argv[i], "--resize"))
            sscanf(argv[i + 1], "%ux%u", &rw, &rh);
        else if (!strcmp(argv[i], "--at"))
            sscanf(argv[i + 1], "%d,%d", &x, &y);
        else if (!strcmp(argv[i], "--title"))
            title = argv[i + 1];
    }

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "preview_host: cannot open display\n");
        return 1;
    }
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigaction(SIGUSR1, &sa, NULL);
    sigaction(SIGUSR2, &sa, NULL);
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);

    /* Magenta, so a host area the child fails to cover stands out. */
    Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, w, h, 0, 0, 0xff00ff);
    XStoreName(d, win, title);
    XSizeHints hints;
    memset(&hints, 0, sizeof hints);
    hints.flags = PPosition | USPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(d, win, &hints);
    XSelectInput(d, win, ButtonPressMask | KeyPressMask | StructureNotifyMask);
    XMapWindow(d, win);
    XSync(d, False);
    printf("%lu\n", (unsigned long)win);
    fflush(stdout);

    int alive = 1;
    while (!want_quit) {
        if (want_resize && alive) {
            want_resize = 0;
            XResizeWindow(d, win, rw, rh);
            XSync(d, False);
            printf("resized\n");
            fflush(stdout);
        }
        if (want_destroy && alive) {
            want_destroy = 0;
            alive = 0;
            XDestroyWindow(d, win);
            XSync(d, False);
            printf("destroyed\n");
            fflush(stdout);
        }
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ButtonPress)
                printf("press %d %d\n", e.xbutton.x, e.xbutton.y);
            else if (e.type == KeyPress)
                printf("key\n");
            fflush(stdout);
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval tv = {0, 50000};
        select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &tv);
    }
    XCloseDisplay(d);
    return 0;
}
