// The saver's objects, built once for every frontend: the settings store and
// the settings over it, the data folder, the music player and its playlist,
// the clock, the locale and frmMain, wired in the one order they depend on
// each other. A frontend hands over its platform's services and its window.
#pragma once

#include <memory>

#include "music/MidiPlaylist.h"
#include "base/Clock.h"
#include "base/LocaleNames.h"
#include "music/MidiPlayer.h"
#include "saver/SaverHost.h"
#include "settings/SettingsStore.h"
#include "saver/frmMain.h"
#include "settings/DataFolder.h"
#include "settings/Settings.h"

namespace quillmere {

// What a platform gives the saver. Each service is owned by the saver from
// then on; `host` is the window and outlives it.
struct SaverPlatform {
    SaverHost& host;
    std::unique_ptr<SettingsStore> store;
    DataFolder folder;
    std::unique_ptr<MidiPlayer> player;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<LocaleNames> locale;
    // Hosted in another program's window: input there ends nothing.
    bool hosted = false;
};

class SaverParts {
public:
    explicit SaverParts(SaverPlatform platform);
    SaverParts(const SaverParts&) = delete;
    SaverParts& operator=(const SaverParts&) = delete;

    frmMain& main() { return m_main; }
    const frmMain& main() const { return m_main; }

private:
    // Members in the order they are built and the reverse of their end.
    std::unique_ptr<SettingsStore> m_store;
    Settings m_settings;
    DataFolder m_folder;
    std::unique_ptr<MidiPlayer> m_player;
    MidiPlaylist m_music;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<LocaleNames> m_locale;
    frmMain m_main;
};

} // namespace quillmere
