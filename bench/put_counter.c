/* Preloaded into the peer hack by bench/saver_run.sh: counts the images it
 * puts on the screen (one per frame), in a file the script reads, so the
 * peer's frames per second come from the peer itself. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile long* counter(void)
{
    static volatile long* c;
    if (!c) {
        const char* path = getenv("PUT_COUNTER_FILE");
        int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
        if (fd < 0 || ftruncate(fd, sizeof(long)) != 0)
            return NULL;
        void* m = mmap(NULL, sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        c = m == MAP_FAILED ? NULL : m;
    }
    return c;
}

static void count(void)
{
    volatile long* c = counter();
    if (c)
        ++*c;
}

Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* im, int sx, int sy, int dx, int dy, unsigned int wd,
                  unsigned int ht, Bool ev)
{
    static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    if (!real)
        real = dlsym(RTLD_NEXT, "XShmPutImage");
    count();
    return real(d, w, gc, im, sx, sy, dx, dy, wd, ht, ev);
}

int XPutImage(Display* d, Drawable w, GC gc, XImage* im, int sx, int sy, int dx, int dy, unsigned int wd,
              unsigned int ht)
{
    static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
    if (!real)
        real = dlsym(RTLD_NEXT, "XPutImage");
    count();
    return real(d, w, gc, im, sx, sy, dx, dy, wd, ht);
}
