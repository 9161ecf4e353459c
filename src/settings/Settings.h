// ReadSetting / WriteSetting over a SettingsStore, with keys matched without
// regard to letter case, plus the first-run initialisation and the restore.
// Knows the key table; knows nothing of windows or message boxes.
#pragma once

#include <cstdint>
#include <string>

#include "settings/SettingsStore.h"

namespace quillmere {

class Settings {
public:
    explicit Settings(SettingsStore& store) : m_store(store) {}

    // The stored text of `key` (any spelling), or `def` when absent.
    std::string ReadSetting(const std::string& key, const std::string& def);
    // Stores `text` under `key`, replacing every other spelling of it.
    // Returns false when the store could not be written.
    bool WriteSetting(const std::string& key, const std::string& text);

    // ReadSetting turned into a 16-bit integer. A text that is not a decimal
    // whole number in -32768..32767 reads as `def` (which must be one).
    std::int16_t readInt16(const std::string& key, const std::string& def);

    // A key of the settings table read with that table's default for the
    // saver, or for the dialog: the one place the readers' defaults live.
    std::int16_t saverInt16(const std::string& key);
    std::int16_t dialogInt16(const std::string& key);
    std::string dialogSetting(const std::string& key);

    // Writes every first-run value, SetReg last. False when a write failed;
    // SetReg is then not written, so the next start tries again in full.
    bool SetRegistry();
    // The saver's first-run check: SetRegistry unless SetReg reads 2.
    // Returns false only when an initialisation was needed and failed.
    bool firstRunCheck();

    struct RestoreResult {
        bool written = false;      // every value stored
        std::string message;       // "Settings have been restored"
        std::string title;         // the product title
    };
    // Writes the restore values (not SetReg), in the table's order.
    RestoreResult restore();

    // The support page address opened by Help (a setting with a built-in default).
    std::string supportUrl();

private:
    SettingsStore& m_store;
};

} // namespace quillmere
