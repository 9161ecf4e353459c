// Port: replace a file's bytes so that a reader sees either the old file whole
// or the new one whole, never a mix and never a part. Each OS brings its own
// implementation (platform/posix/, platform/win32/); the core's writers take
// one as a parameter, and core tests hand them the fake.
#pragma once

#include <string>
#include <string_view>

namespace quillmere {

class FileReplacer {
public:
    virtual ~FileReplacer() = default;

    // Makes `bytes` the content of the file at `path`, whose folder must exist.
    // A file already there keeps its permissions; when `path` is a symbolic
    // link, the file it points to is replaced and the link stays. On failure
    // the previous file is left whole, no temporary file is left behind, the
    // result is false and `error` (when given) says why in a user's words.
    virtual bool replace(const std::string& path, std::string_view bytes, std::string* error) = 0;
};

} // namespace quillmere
