#include "platform/posix/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillmere {

InstanceLock::InstanceLock(std::string lockFile) : m_path(std::move(lockFile)) {}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string InstanceLock::defaultPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/quillmere.lock";
    // No runtime folder (a bare X session): fall back to a per-user name in /tmp.
    return "/tmp/quillmere-" + std::to_string(::getuid()) + ".lock";
}

bool InstanceLock::registerAndCheckOthers()
{
    if (m_fd < 0)
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return false;
    // Exclusive succeeds only when nobody else holds the file; then keep it as
    // shared so later instances see us.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(m_fd, LOCK_SH);
        return false;
    }
    // Somebody holds it. Join as shared; a peer's brief exclusive check can
    // make this wait a moment, never long.
    for (int i = 0; i < 100; ++i) {
        if (::flock(m_fd, LOCK_SH | LOCK_NB) == 0)
            break;
        ::usleep(1000);
    }
    return true;
}

} // namespace quillmere
