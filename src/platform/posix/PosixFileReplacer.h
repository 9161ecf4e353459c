// The POSIX file replacer: a temporary file in the target's own folder,
// written, given the old file's permission bits, flushed to disk and renamed
// over the target (over the file a symbolic link points to, keeping the link).
#pragma once

#include "settings/FileReplace.h"

namespace quillmere {

class PosixFileReplacer final : public FileReplacer {
public:
    bool replace(const std::string& path, std::string_view bytes, std::string* error) override;
};

} // namespace quillmere
