/*
 * An exclusive flock, not the file's existence, marks a running watcher: the kernel drops it when
 * the process ends, so a leftover file holds nobody up. acquire() keeps the descriptor open for
 * the object's lifetime, while held() and stopHolder() probe through descriptors of their own.
 */
#include "platform/posix/WatcherLock.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/posix/InstanceLock.h"

namespace quillmere {

WatcherLock::WatcherLock(std::string path) : m_path(std::move(path)) {}

WatcherLock::~WatcherLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string WatcherLock::pathForSession()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    // An empty WAYLAND_DISPLAY counts as unset. With XDG_RUNTIME_DIR=/run/user/1000 and
    // WAYLAND_DISPLAY=wayland-0 the result is
    // /run/user/1000/quillmere-idle-wayland-wayland-0.lock.
    std::string session = wayland && *wayland ? std::string("wayland-") + wayland : std::string("x11-") + (x ? x : "");
    // A display given as a full socket path names a file here only once its
    // slashes are gone.
    for (char& c : session)
        if (c == '/')
            c = '_';
    std::string base = InstanceLock::defaultPath();
    base.erase(base.size() - 5); // ".lock"
    return base + "-idle-" + session + ".lock";
}

bool WatcherLock::acquire()
{
    // Opened without O_TRUNC, since emptying the file before the lock is won would wipe the
    // holder's pid.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    // Should this fail, the lock holds all the same; only stopping by pid is lost.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
    }
    return true;
}

bool WatcherLock::held(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared lock is refused only while somebody holds the exclusive one; closing fd gives the
    // probe's own lock back.
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

bool WatcherLock::stopHolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool stopped = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (!stopped) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        // An empty or unreadable file yields 0, which kill() would take as our whole process
        // group.
        if (pid > 1)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        // 500 tries 10 ms apart, so about five seconds before giving up with false.
        for (int i = 0; i < 500 && !stopped; ++i) {
            ::usleep(10000);
            stopped = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        }
    }
    ::close(fd);
    return stopped;
}

} // namespace quillmere
