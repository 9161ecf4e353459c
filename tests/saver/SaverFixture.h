// A saver window on fakes: a recording host, an in-memory store whose reads
// and writes land in the host's log, a fake clock and player, and a real
// List.txt in a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "music/MidiPlaylist.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileReplacer.h"
#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSaverHost.h"
#include "fakes/FakeSettingsStore.h"
#include "saver/SaverTimers.h"
#include "saver/frmMain.h"
#include "settings/PictureList.h"
#include "support/TempFolder.h"

namespace quillmere {

class LoggingStore : public FakeSettingsStore {
public:
    explicit LoggingStore(std::vector<std::string>& log) : m_log(log) {}
    std::optional<std::string> value(const std::string& key) override
    {
        m_log.push_back("read " + key);
        return FakeSettingsStore::value(key);
    }
    bool write(const std::string& key, const std::string& text, const std::vector<std::string>& alsoRemove) override
    {
        m_log.push_back("write " + key + "=" + text);
        return FakeSettingsStore::write(key, text, alsoRemove);
    }

private:
    std::vector<std::string>& m_log;
};

class SaverFixture : public ::testing::Test {
protected:
    SaverFixture()
    {
        folder = DataFolder::at(m_dir);
        clock.time = LocalDateTime{2003, 2, 25, 2, 15, 4, 5, 0};
    }
    // Settings as the first run leaves them, with the given changes.
    void settingsAfterFirstRun(std::vector<std::pair<std::string, std::string>> changes = {})
    {
        Settings(store).SetRegistry();
        for (auto& [k, v] : changes)
            Settings(store).WriteSetting(k, v);
        host.calls.clear();
    }

    // Writes List.txt; every path named here loads as a 200 x 100 picture
    // unless listed in `bad`.
    void pictures(const std::vector<std::string>& paths, const std::vector<std::string>& bad = {})
    {
        ASSERT_TRUE(WritePictureList(files, folder.listFile(), paths));
        for (const auto& p : paths)
            if (std::find(bad.begin(), bad.end(), p) == bad.end())
                host.pictures[p] = PictureSize{200, 100};
    }

    // Loads and shows the window, as the saver start does.
    frmMain& load()
    {
        host.timers.clear();
        saver = std::make_unique<frmMain>(frmMain::Services{host, settings, folder, music, clock, locale, hosted, orderSeed});
        saver->Form_Load();
        saver->windowShown();
        return *saver;
    }

    std::vector<std::string> loads() const
    {
        std::vector<std::string> out;
        for (const auto& c : host.calls)
            if (c.rfind("load ", 0) == 0) out.push_back(c.substr(5));
        return out;
    }

    std::string defaultJpg() const { return folder.media("default.jpg"); }

    testsupport::TempFolder m_tmp{"quillmere-saver-test"};
    std::string m_dir = m_tmp.path.string();
    FakeFileReplacer files;
    FakeSaverHost host;
    LoggingStore store{host.calls};
    Settings settings{store};
    DataFolder folder = DataFolder::at("/");
    FakeMidiPlayer player;
    MidiPlaylist music{player, settings, folder};
    FakeClock clock;
    FakeLocaleNames locale;
    bool hosted = false; // load() makes a hosted saver
    std::uint64_t orderSeed = 1; // the shuffled order load() gives
    std::unique_ptr<frmMain> saver;
};

} // namespace quillmere
