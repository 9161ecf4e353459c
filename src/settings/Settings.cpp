/*
 * Keeps named text settings in a store, matching key names without regard to ASCII letter case,
 * and reads them as text or as 16-bit numbers. The typed readers take their fallback from the key
 * table and hand it down to ReadSetting, and the first-run and restore passes walk that same table
 * and store each value through WriteSetting. Nothing is cached, so each read searches the store's
 * keys again.
 */
#include "settings/Settings.h"

#include "settings/Product.h"
#include "settings/SettingsKeys.h"
#include "settings/Text.h"

namespace quillmere {

std::string Settings::ReadSetting(const std::string& key, const std::string& def)
{
    // The store may hold a key under any spelling (a hand-edited file, an older
    // writer); the first match wins, and writes keep only one spelling.
    for (const auto& stored : m_store.keys()) {
        // A match that yields no value does not end the search; another spelling further on can
        // still answer.
        if (equalsIgnoreCase(stored, key)) {
            if (auto v = m_store.value(stored))
                return *v;
        }
    }
    return def;
}

bool Settings::WriteSetting(const std::string& key, const std::string& text)
{
    const SettingsKey* row = findKey(key);
    const std::string canonical = row ? row->name : key;
    std::vector<std::string> others;
    for (const auto& stored : m_store.keys()) {
        // Writing "midi1" stores under "MIDI1": a stored "Midi1" joins the list, while a stored
        // "MIDI1" stays off it because it is the spelling being written.
        if (stored != canonical && equalsIgnoreCase(stored, key))
            others.push_back(stored);
    }
    return m_store.write(canonical, text, others);
}

std::int16_t Settings::readInt16(const std::string& key, const std::string& def)
{
    // An absent key sends def through this parse; the second parse is for stored text that is no
    // number, and 0 remains when def is none either.
    if (auto v = parseInt16(ReadSetting(key, def)))
        return *v;
    return parseInt16(def).value_or(0);
}

namespace {

// The table's row for a key the program reads; every such key has one.
const SettingsKey& row(const std::string& key)
{
    static const SettingsKey unknown{"", "", std::nullopt, "0", "0"};
    const SettingsKey* k = findKey(key);
    return k ? *k : unknown;
}

} // namespace

std::int16_t Settings::saverInt16(const std::string& key)
{
    return readInt16(key, row(key).saverDefault);
}

std::int16_t Settings::dialogInt16(const std::string& key)
{
    return readInt16(key, row(key).dialogDefault.value_or("0"));
}

std::string Settings::dialogSetting(const std::string& key)
{
    return ReadSetting(key, row(key).dialogDefault.value_or(""));
}

bool Settings::SetRegistry()
{
    for (const auto& k : settingsTable()) {
        if (k.firstRunValue == nullptr)
            continue;
        if (!WriteSetting(k.name, k.firstRunValue))
            return false;
    }
    return true;
}

bool Settings::firstRunCheck()
{
    // With SetReg absent this reads the table's "1", not 2, so an empty store gets the first-run
    // values.
    if (saverInt16(keys::SetReg) == 2)
        return true;
    return SetRegistry();
}

Settings::RestoreResult Settings::restore()
{
    RestoreResult r;
    r.written = true;
    for (const auto& k : settingsTable()) {
        if (!k.restore)
            continue;
        if (!WriteSetting(k.name, *k.restore)) {
            r.written = false;
            // Values stored before the failure stay as they are; nothing is rolled back here.
            break;
        }
    }
    r.message = "Settings have been restored";
    r.title = kProductTitle;
    return r;
}

std::string Settings::supportUrl()
{
    return ReadSetting(keys::SupportUrl, DefaultSupportUrl);
}

} // namespace quillmere
