// One idle watcher per session: the watcher holds an exclusive lock on a
// file named after its display, in the user's runtime folder, and keeps its
// process id in it, so the dialog can stop the watcher it no longer wants.
#pragma once

#include <string>

namespace quillmere {

class WatcherLock {
public:
    // `path`: see pathForSession().
    explicit WatcherLock(std::string path);
    ~WatcherLock();
    WatcherLock(const WatcherLock&) = delete;
    WatcherLock& operator=(const WatcherLock&) = delete;

    // Takes the lock for this process; false when another watcher holds it
    // (or the file cannot be made: then no watcher could be found either).
    bool acquire();

    // The lock file of the session named by $WAYLAND_DISPLAY, else $DISPLAY.
    static std::string pathForSession();

    // Stops the watcher that holds `path`, if one does, and waits (a few
    // seconds at most) until it has let go. True when none runs any more.
    static bool stopHolder(const std::string& path);
    // Whether a watcher holds `path`.
    static bool held(const std::string& path);

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace quillmere
