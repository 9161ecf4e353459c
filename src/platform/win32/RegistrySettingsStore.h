// The settings store on Windows: string values under
// HKEY_CURRENT_USER\Software\Corvalinth\Quillmere\Config. The registry
// already matches value names without regard to case; the core's Settings
// layer adds its defaults on top. Text is in the ANSI code page.
#pragma once

#include <string>

#include "settings/SettingsStore.h"

namespace quillmere::win32 {

class RegistrySettingsStore final : public SettingsStore {
public:
    // `subKey` below HKEY_CURRENT_USER; tests pass a private one.
    explicit RegistrySettingsStore(std::wstring subKey = defaultSubKey());

    static std::wstring defaultSubKey() { return L"Software\\Corvalinth\\Quillmere\\Config"; }

    std::vector<std::string> keys() override;
    std::optional<std::string> value(const std::string& key) override;
    bool write(const std::string& key, const std::string& text, const std::vector<std::string>& alsoRemove) override;

private:
    std::wstring m_subKey;
};

} // namespace quillmere::win32
