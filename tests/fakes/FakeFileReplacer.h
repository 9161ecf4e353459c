// A file replacer for core tests: writes the bytes straight to the file (so
// a test can read them back), can be told to fail, and counts the calls so a
// test can see that nothing was written. It makes no promise of atomicity.
#pragma once

#include <fstream>
#include <string>

#include "settings/FileReplace.h"

namespace quillmere {

class FakeFileReplacer final : public FileReplacer {
public:
    bool replace(const std::string& path, std::string_view bytes, std::string* error) override
    {
        ++calls;
        std::string why = failWith;
        if (why.empty()) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            if (out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush())
                return true;
            why = "Cannot write " + path;
        }
        if (error)
            *error = why;
        return false;
    }

    std::string failWith; // non-empty: every replace fails with this reason
    int calls = 0;
};

} // namespace quillmere
