/* Holds the X server's screen saver off, as a video player does: suspends
 * it (MIT-SCREEN-SAVER), says "held" and keeps the suspension until stdin
 * closes or the process is ended. */
#include <stdio.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

int main(void)
{
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "hold_saver: no display\n");
        return 1;
    }
    XScreenSaverSuspend(d, True);
    XSync(d, False);
    printf("held\n");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    return 0;
}
