// An in-memory settings store for unit tests. Keys keep their spelling, like
// the INI file; every write is recorded in order; writes can be made to fail.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsStore.h"

namespace quillmere {

class FakeSettingsStore : public SettingsStore {
public:
    std::vector<std::string> keys() override
    {
        std::vector<std::string> out;
        for (const auto& [k, v] : values)
            out.push_back(k);
        return out;
    }
    std::optional<std::string> value(const std::string& key) override
    {
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool write(const std::string& key, const std::string& text, const std::vector<std::string>& alsoRemove) override
    {
        if (failWrites)
            return false;
        for (const auto& r : alsoRemove)
            values.erase(r);
        values[key] = text;
        writes.emplace_back(key, text);
        return true;
    }

    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> writes;
    bool failWrites = false;
};

} // namespace quillmere
