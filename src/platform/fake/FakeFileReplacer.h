// A file replacer for core tests: keeps the written files in memory, can be
// told to fail, and counts the calls so a test can see that nothing was written.
#pragma once

#include <map>
#include <string>

#include "platform/FileReplace.h"

namespace quillmere {

class FakeFileReplacer final : public FileReplacer {
public:
    bool replace(const std::string& path, std::string_view bytes, std::string* error) override
    {
        ++calls;
        if (!failWith.empty()) {
            if (error)
                *error = failWith;
            return false;
        }
        files[path] = std::string(bytes);
        return true;
    }

    std::map<std::string, std::string> files; // path -> last bytes written
    std::string failWith;                     // non-empty: every replace fails with this reason
    int calls = 0;
};

} // namespace quillmere
