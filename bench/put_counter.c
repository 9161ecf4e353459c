/* Preloaded into the peer hack by bench/saver_run.sh: counts the images it
 * puts on the screen (one per frame), in a file the script reads, so the
 * peer's frames per second come from the peer itself. With PUT_TIMES_DIR set
 * (bench/saver_run_wine.sh, for the .scr under Wine) it also writes the
 * wall-clock time of each put, in nanoseconds, one per line, to a file of
 * that folder named by the process id: Wine's own helper processes put
 * images too, and each keeps to its own file. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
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

static void stamp(void)
{
    static int fd = -2;
    if (fd == -2) {
        const char* dir = getenv("PUT_TIMES_DIR");
        char path[4096];
        fd = -1;
        if (dir && snprintf(path, sizeof path, "%s/%d", dir, (int)getpid()) < (int)sizeof path)
            fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    if (fd < 0)
        return;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    char line[32];
    int n = snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (n > 0 && write(fd, line, (size_t)n) < 0)
        fd = -1;
}

static void count(void)
{
    volatile long* c = counter();
    if (c)
        ++*c;
    stamp();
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
