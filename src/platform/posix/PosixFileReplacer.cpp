#include "platform/posix/PosixFileReplacer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {
namespace fs = std::filesystem;

// The file a chain of symbolic links ends at (the path itself when it is no
// link). A link may point to a file that does not exist yet; that file is the
// one to create. Fails with ELOOP on a cycle, like the kernel would.
bool finalTarget(const std::string& path, std::string& out)
{
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = p.string();
            return true;
        }
        std::error_code ec;
        fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    errno = ELOOP;
    return false;
}

// A new file beside `target` that nobody else can have opened, created with
// mode 0666 so that the umask decides its permissions as for any new file.
int createTemporary(const std::string& target, std::string& name)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 rng(seed());
    std::uniform_int_distribution<int> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int i = 0; i < 6; ++i)
            name += kChars[pick(rng)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace

bool PosixFileReplacer::replace(const std::string& path, std::string_view bytes, std::string* error)
{
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    std::string target;
    if (!finalTarget(path, target))
        return fail("Cannot replace " + path + ": " + std::strerror(errno));

    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;

    // Write a new file beside the old one and rename it over: a crash or a full
    // disk part-way leaves the previous file whole.
    std::string name;
    const int fd = createTemporary(target, name);
    if (fd < 0)
        return fail("Cannot create a file in " + fs::path(target).parent_path().string() + ": " +
                    std::strerror(errno));
    auto abandon = [&](const std::string& what) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(name.c_str());
        return fail(what + ": " + why);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return abandon("Cannot write " + path);
        }
        done += static_cast<std::size_t>(w);
    }
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("Cannot keep the permissions of " + path);
    if (::fsync(fd) != 0)
        return abandon("Cannot write " + path);
    if (::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(name.c_str());
        return fail("Cannot write " + path + ": " + why);
    }
    if (std::rename(name.c_str(), target.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(name.c_str());
        return fail("Cannot replace " + path + ": " + why);
    }
    return true;
}

} // namespace quillmere
