// The MCI player's logic against a scripted device: the commands it sends,
// the end of a song seen through the device's mode (which Wine's sequencer
// never reports), and a system without MIDI output.
#include "MciMidiPlayer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "music/MidiPlaylist.h"
#include "fakes/FakeSettingsStore.h"
#include "settings/DataFolder.h"
#include "settings/Settings.h"

namespace quillmere::win32 {
namespace {

// Stands in for the MCI device: it logs the commands the player sends and answers them from fields
// a test may change at any time, even after the player was built on it. A test scripts the
// answers, drives the player, then compares the log with the exact commands expected, in order.
class ScriptedMci : public MciDevice {
public:
    bool hasMidiOutput() override { return midiOutputs; }
    bool send(const std::string& command, std::string& reply) override
    {
        // Logged before the outcome is known, so a command that fails still shows in the log.
        sent.push_back(command);
        reply.clear();
        if (command.rfind("status ", 0) == 0) {
            // With no modes left the status command itself fails. This branch returns before the
            // failing prefix is looked at, so emptying the modes is the way to make a status fail.
            if (modes.empty())
                return false;
            reply = modes.front();
            if (modes.size() > 1)
                modes.pop_front();
            return true;
        }
        // An empty prefix matches at position 0 of every command, so without the second test the
        // default would fail them all.
        return command.rfind(failing, 0) != 0 || failing.empty();
    }
    void notice(const std::string& text) override { notices.push_back(text); }

    bool midiOutputs = true;
    std::string failing;              // commands starting so fail
    std::deque<std::string> modes{"playing"}; // the last one repeats
    std::vector<std::string> sent;
    std::vector<std::string> notices;
};

// Every song is opened under the same alias, so the later commands are the same whichever file
// plays.
const std::string kOpen1 = "open \"C:\\Q\\1.mid\" type sequencer alias quillmere_song";
const std::string kPlay = "play quillmere_song";
const std::string kStatus = "status quillmere_song mode";
const std::string kStop = "stop quillmere_song";
const std::string kClose = "close quillmere_song";

TEST(MciMidiPlayer, PlaysUntilTheSequencerStopsThenClosesOnce)
{
    ScriptedMci mci;
    MciMidiPlayer player(mci);
    player.PlayFile("C:\\Q\\1.mid", 0, -1);
    // Set after PlayFile, which asks for no status, so the three modes meet the three IsPlaying
    // calls below: playing and seeking count as playing, stopped ends the song.
    mci.modes = {"playing", "seeking", "stopped"};
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPlaying()); // asks the closed device nothing more
    EXPECT_EQ(mci.sent, (std::vector<std::string>{kOpen1, kPlay, kStatus, kStatus, kStatus, kStop, kClose}));
}

TEST(MciMidiPlayer, StopAndANewSongCloseTheOpenOne)
{
    ScriptedMci mci;
    MciMidiPlayer player(mci);
    player.PlayFile("C:\\Q\\1.mid");
    player.PlayFile("C:\\Q\\2.mid");
    player.StopPlay();
    player.StopPlay(); // harmless when nothing plays
    EXPECT_FALSE(player.IsPlaying());
    // The first song is stopped and closed before the second is opened, as both use one alias. The
    // second StopPlay and the IsPlaying after it add no command.
    EXPECT_EQ(mci.sent, (std::vector<std::string>{kOpen1, kPlay, kStop, kClose,
                                                  "open \"C:\\Q\\2.mid\" type sequencer alias quillmere_song", kPlay,
                                                  kStop, kClose}));
}

TEST(MciMidiPlayer, FailuresEndTheSongAndAreTold)
{
    struct Case {
        std::string failing;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"open", {kOpen1}},                        // a missing or broken file
        {"play", {kOpen1, kPlay, kStop, kClose}},  // opened, so closed again
        {"status", {kOpen1, kPlay, kStatus, kStop, kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        ScriptedMci mci;
        mci.failing = c.failing;
        if (c.failing == "status")
            mci.modes.clear();
        MciMidiPlayer player(mci);
        player.PlayFile("C:\\Q\\1.mid");
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(mci.sent, c.sent);
        // A failed open or play gives one notice; a failed status just ends the song, without one.
        EXPECT_EQ(mci.notices.size(), c.failing == "status" ? 0u : 1u);
    }
}

TEST(MciMidiPlayer, AQuoteInThePathNeverReachesTheCommand)
{
    ScriptedMci mci;
    MciMidiPlayer player(mci);
    // The quote after the letter a would end the quoted file name early, and the rest would be
    // read as further words of the open command.
    player.PlayFile("C:\\Q\\a\" type waveaudio alias x.mid");
    EXPECT_TRUE(mci.sent.empty());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(mci.notices.size(), 1u);
}

TEST(MciMidiPlayer, NoMidiOutputMeansMusicOffSaidOnce)
{
    ScriptedMci mci;
    mci.midiOutputs = false;
    MciMidiPlayer player(mci);
    player.PlayFile("C:\\Q\\1.mid");
    player.PlayFile("C:\\Q\\2.mid");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(mci.sent.empty());
    ASSERT_EQ(mci.notices.size(), 1u);
    EXPECT_NE(mci.notices[0].find("music is off"), std::string::npos);
}

TEST(MciMidiPlayer, ThePlaylistMovesOnWhenTheSequencerReportsTheEnd)
{
    FakeSettingsStore store;
    store.values = {{"Music", "1"}, {"SoundOff", "0"}};
    // Just songs 2 and 5 are switched on.
    for (int n = 1; n <= 10; ++n)
        store.values["MIDI" + std::to_string(n)] = n == 2 || n == 5 ? "1" : "0";
    Settings settings(store);
    const DataFolder folder = DataFolder::at("C:\\Q\\");
    ScriptedMci mci;
    MciMidiPlayer player(mci);
    MidiPlaylist list(player, settings, folder);
    list.resetTrack();
    list.readMusic();
    list.readMidiFlags();
    list.readSoundOff();

    // The songs opened so far, as their open commands name them.
    auto opened = [&] {
        std::string songs;
        for (const auto& c : mci.sent) {
            // Takes the one character before ".mid" and the extension, so "2.mid" from the path of
            // song 2. This tells songs apart by a single digit only.
            if (c.rfind("open", 0) == 0)
                songs += c.substr(c.find(".mid") - 1, 5) + " ";
        }
        return songs;
    };
    mci.modes = {"playing"};
    for (int tick = 0; tick < 3; ++tick)
        list.TimerMIDI_Timer();
    EXPECT_EQ(opened(), "2.mid ");
    // The first status answers stopped and is dropped; playing then repeats, so the next song is
    // not ended too. Songs 3 and 4 are passed over, being switched off.
    mci.modes = {"stopped", "playing"};
    list.TimerMIDI_Timer();
    list.TimerMIDI_Timer();
    EXPECT_EQ(opened(), "2.mid 5.mid ");
}

} // namespace
} // namespace quillmere::win32
