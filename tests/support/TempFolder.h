// A fresh folder of the test's own under the system's temporary folder,
// readable by its owner only, removed with everything in it when the test
// ends. Portable: no POSIX call, so core tests can use it on any OS.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quillmere::testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "quillmere-test")
    {
        namespace fs = std::filesystem;
        std::random_device seed;
        std::mt19937_64 rng(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = fs::temp_directory_path() / (prefix + "." + std::to_string(rng() % 1000000000));
            std::error_code ec;
            if (fs::create_directory(candidate, ec)) { // false: it exists already
                fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
                path = std::move(candidate);
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder for " + prefix);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

} // namespace quillmere::testsupport
