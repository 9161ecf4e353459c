/*
 * Keeps settings as string values under one subkey of HKEY_CURRENT_USER, turning the callers'
 * narrow text into the registry's wide text and back with widen and narrow. Nothing is held
 * between calls: listing, reading and writing each reach the key afresh by its path, so a change
 * made elsewhere shows at the next call. A missing key reads as no names and no value; write
 * creates it.
 */
#include "RegistrySettingsStore.h"

#include <windows.h>

#include "AnsiText.h"
#include "settings/Text.h"

namespace quillmere::win32 {

namespace {

class Key {
public:
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring subKey) : m_subKey(std::move(subKey)) {}

std::vector<std::string> RegistrySettingsStore::keys()
{
    std::vector<std::string> out;
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return out;
    // Value names are at most 16383 characters.
    std::wstring name(16384, L'\0');
    for (DWORD i = 0;; ++i) {
        // The call overwrites len with the length of the name it found, so the full capacity must
        // be set again on each turn.
        DWORD len = static_cast<DWORD>(name.size());
        const LONG rc = RegEnumValueW(key.get(), i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc == ERROR_SUCCESS)
            out.push_back(narrow(std::wstring_view(name.data(), len)));
    }
    return out;
}

std::optional<std::string> RegistrySettingsStore::value(const std::string& key)
{
    const std::wstring name = widen(key);
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, m_subKey.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                     RRF_NOEXPAND, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // One character is added to the reported size: 8 bytes give 8 / 2 + 1 = 5 characters, and the
    // second call is then offered 10 bytes.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, m_subKey.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                     RRF_NOEXPAND, &type, text.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // Cuts at the first null, so neither the terminator nor the spare character reaches the
    // caller.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return narrow(text);
}

bool RegistrySettingsStore::write(const std::string& key, const std::string& text,
                                  const std::vector<std::string>& alsoRemove)
{
    Key k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, k.out(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring name = widen(key);
    const std::wstring data = widen(text);
    // The size is in bytes and counts the terminator: "on" is stored as (2 + 1) * 2 = 6 bytes.
    if (RegSetValueExW(k.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        return false;
    for (const auto& other : alsoRemove) {
        // Another spelling of the same name is the same value here: it has
        // just been written, and removing it would remove the new text.
        if (equalsIgnoreCase(other, key))
            continue;
        // The result is not looked at: a name that was never there does not turn a successful
        // write into a failure.
        RegDeleteValueW(k.get(), widen(other).c_str());
    }
    return true;
}

} // namespace quillmere::win32
