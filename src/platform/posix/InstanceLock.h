// The answer to "is another instance of this program running?": every
// process of ours holds a shared lock on one per-user file for its lifetime.
// Taking it exclusively first tells whether anybody else holds it.
#pragma once

#include <string>

namespace quillmere {

class InstanceLock {
public:
    // `lockFile`: e.g. $XDG_RUNTIME_DIR/quillmere.lock.
    explicit InstanceLock(std::string lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Registers this process and tells whether another one was registered.
    // A lock file that cannot be opened counts as "no other instance".
    bool registerAndCheckOthers();

    // The per-user default path of the lock file.
    static std::string defaultPath();

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace quillmere
