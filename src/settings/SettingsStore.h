// The per-user store of named text values, as the medium holds them.
// It knows nothing of defaults, key spelling or numbers: settings/Settings
// adds case-blind keys and the reader's default on top of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmere {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Every key in the Config group, spelled as stored. Re-reads the medium,
    // so a write by another process is seen at once.
    virtual std::vector<std::string> keys() = 0;

    // The stored text of the key spelled exactly so, or nothing.
    virtual std::optional<std::string> value(const std::string& key) = 0;

    // Stores key = text and removes every key in `alsoRemove` in one update of
    // the medium. Returns false when the medium could not be written; the
    // previous contents are then left as they were.
    virtual bool write(const std::string& key, const std::string& text,
                       const std::vector<std::string>& alsoRemove) = 0;
};

} // namespace quillmere
