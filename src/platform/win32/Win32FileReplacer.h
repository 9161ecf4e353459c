// The Windows file replacer: a temporary file in the target's own folder,
// written and flushed, then put in the target's place with ReplaceFileW
// (which keeps the old file's attributes and security), or moved there with
// MoveFileExW when there is no old file. The old file is whole after any
// failure, and no temporary file is left behind.
#pragma once

#include "settings/FileReplace.h"

namespace quillmere::win32 {

class Win32FileReplacer final : public FileReplacer {
public:
    bool replace(const std::string& path, std::string_view bytes, std::string* error) override;
};

} // namespace quillmere::win32
