/*
 * Plays the saver's music in simulated seconds, with no real clock or sound. Flags and times go
 * into the fake store, load() brings them into the playlist, and second() fires the two timers by
 * hand. The fake player records what was started and goes on playing until finish() or a stop.
 * Sound-off and the playlist share the flags in memory and the enabled state of the playlist
 * timer, so many tests check both after a tick or a key.
 */
#include "music/MidiPlaylist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSettingsStore.h"

namespace quillmere {
namespace {

class MidiPlaylistTest : public ::testing::Test {
protected:
    // Flags as ten characters, "1000000001" = MIDI1 and MIDI10 set. The store
    // spells the keys like the dialog does; the load reads them as "Midi".
    void setFlags(const std::string& flags)
    {
        // Needs at least ten characters, as song n takes the one at n - 1.
        for (int n = 1; n <= 10; ++n)
            store.values["MIDI" + std::to_string(n)] = std::string(1, flags[static_cast<std::size_t>(n - 1)]);
    }

    void load()
    {
        // Hiding comes first, and a test below expects it as the player's first call. resetTrack
        // lets a playlist used for several cases begin again before song 1.
        list.hidePlayer();
        list.resetTrack();
        list.readMusic();
        list.readMidiFlags();
        list.readSoundOff();
    }

    // One second of the saver: the sound-off tick, then the playlist tick.
    void second()
    {
        // The order matters: a sound-off tick that reaches its limit disables the playlist timer,
        // so the playlist tick of the same second is skipped and cannot start a song again.
        list.Timer3_Timer();
        if (list.timerMidiEnabled())
            list.TimerMIDI_Timer();
    }

    // Song numbers played so far, in order.
    std::vector<int> songs() const
    {
        std::vector<int> out;
        for (const auto& p : player.played) {
            // "/nowhere/media/10.mid" leaves "10.mid" after the slash, and stoi stops at the dot
            // and gives 10.
            auto slash = p.rfind('/');
            out.push_back(std::stoi(p.substr(slash + 1)));
        }
        return out;
    }

    FakeSettingsStore store;
    Settings settings{store};
    DataFolder folder = DataFolder::at("/nowhere/media/");
    FakeMidiPlayer player;
    // Members are built in the order they are declared, so the playlist has to stay below the
    // three it is given.
    MidiPlaylist list{player, settings, folder};
};

struct OrderCase {
    const char* flags;
    std::vector<int> expected; // songs started over eight song ends
};

TEST_F(MidiPlaylistTest, PlaysTheSetFlagsInTurnOneSongPerEnd)
{
    const std::vector<OrderCase> cases = {
        {"0000000000", {}},
        {"0010000000", {3, 3, 3, 3, 3, 3, 3, 3}},
        {"1001000000", {1, 4, 1, 4, 1, 4, 1, 4}},
        {"1111111111", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"0000000011", {9, 10, 9, 10, 9, 10, 9, 10}},
        // Only the value 1 plays; 2 and -1 neither play nor count as set.
        {"2000100000", {5, 5, 5, 5, 5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Clears the record in place; the playlist goes on using this same player. The playlist
        // itself carries over too, so after the case that ends on song 3 it is the reset in load()
        // that makes "1001000000" begin with 1 and not 4.
        player = FakeMidiPlayer{};
        setFlags(c.flags);
        store.values["SoundOff"] = "0";
        load();
        for (int i = 0; i < 8; ++i) {
            second();
            second(); // still playing: the tick must not start anything
            player.finish();
        }
        EXPECT_EQ(songs(), c.expected);
        EXPECT_TRUE(list.timerMidiEnabled());
    }
}

TEST_F(MidiPlaylistTest, PlaysTheDataFolderFileWithTheFixedArguments)
{
    setFlags("0100000000");
    load();
    list.TimerMIDI_Timer();
    ASSERT_EQ(player.played, std::vector<std::string>{"/nowhere/media/2.mid"});
    EXPECT_EQ(player.lastArgs, std::make_pair(0, -1));
    EXPECT_EQ(player.calls.front(), "hide");
}

TEST_F(MidiPlaylistTest, NextWhileTenPlaysWrapsToOne)
{
    setFlags("1000000001");
    store.values["SoundOff"] = "0";
    load();
    second();
    player.finish();
    second();
    ASSERT_EQ(songs(), (std::vector<int>{1, 10}));
    ASSERT_TRUE(player.playing);

    // The key only stops song 10; the next tick finds no song playing and goes on past the end of
    // the list to 1.
    EXPECT_TRUE(list.musicKey('n'));
    EXPECT_FALSE(player.playing);
    second();
    EXPECT_EQ(songs(), (std::vector<int>{1, 10, 1}));
}

TEST_F(MidiPlaylistTest, QuitThenStartReplaysTheCurrentSongWhenItsStoredFlagIsSet)
{
    // After "q" the flags are 0 in memory only; "s" reads the store again.
    struct Case {
        const char* storedAfterQuit;
        std::vector<int> afterStart; // right after "s"
        std::vector<int> afterTick;  // after the next second
    };
    const std::vector<Case> cases = {
        {"1111111111", {1, 2, 2}, {1, 2, 2}}, // song 2 starts again at once
        {"1011111111", {1, 2}, {1, 2, 3}},    // nothing at once; the tick goes on to 3
        {"0000000000", {1, 2}, {1, 2}},       // nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedAfterQuit);
        player = FakeMidiPlayer{};
        setFlags("1111111111");
        store.values["SoundOff"] = "0";
        load();
        second();
        player.finish();
        second();
        ASSERT_EQ(songs(), (std::vector<int>{1, 2}));

        EXPECT_TRUE(list.musicKey('q'));
        EXPECT_FALSE(player.playing);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(list.MidiOn(n), 0);
        EXPECT_EQ(store.values["MIDI2"], "1") << "q must not touch the store";
        second();
        second();
        EXPECT_EQ(songs(), (std::vector<int>{1, 2})) << "nothing plays after q";

        // The store changes between "q" and "s", so the results below show that "s" takes the
        // flags from there and not from what was loaded at first.
        setFlags(c.storedAfterQuit);
        EXPECT_TRUE(list.musicKey('s'));
        EXPECT_EQ(songs(), c.afterStart);
        second();
        EXPECT_EQ(songs(), c.afterTick);
    }
}

TEST_F(MidiPlaylistTest, StartBeforeTheFirstTickPlaysSongOneWhateverItsFlag)
{
    setFlags("0000000000");
    load();
    ASSERT_EQ(list.MidiTrack(), 0);
    EXPECT_TRUE(list.musicKey('s'));
    EXPECT_EQ(songs(), std::vector<int>{1});
    // The track stays at 0, so the song started by the key does not count as the playlist's own
    // first one.
    EXPECT_EQ(list.MidiTrack(), 0);
}

TEST_F(MidiPlaylistTest, OnlyLowerCaseNQSAreMusicKeys)
{
    setFlags("1111111111");
    load();
    list.TimerMIDI_Timer();
    for (char c : {'N', 'Q', 'S', ' ', 'x', '\r', '\x1b'})
        EXPECT_FALSE(list.musicKey(c)) << int(c);
    // The refused keys must leave no call behind, not even a stop.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"hide", "play /nowhere/media/1.mid"}));
    list.StopPlay();
    EXPECT_FALSE(player.playing);
}

// Listed minutes are multiplied by 60, as in 45 to 2700. 0 and 7 both give a limit of 0 but act
// differently: with 0 minutes the count never runs, with 7 it runs and is past the limit at once.
// Text that is no number, or a missing key, gives 1 minute.
TEST_F(MidiPlaylistTest, SoundOffTurnsListedMinutesIntoSeconds)
{
    struct Case {
        const char* stored; // nullptr: key absent
        int minutes;
        int limit;
    };
    const std::vector<Case> cases = {
        {"1", 1, 60},     {"480", 480, 28800}, {"45", 45, 2700}, {"0", 0, 0},
        {"7", 7, 0},      {"-5", -5, 0},       {"6000", 6000, 0},
        {"abc", 1, 60},   {nullptr, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        store.values.erase("SoundOff");
        if (c.stored)
            store.values["SoundOff"] = c.stored;
        MidiPlaylist fresh{player, settings, folder};
        fresh.readSoundOff();
        EXPECT_EQ(fresh.SoundOffMinutes(), c.minutes);
        EXPECT_EQ(fresh.SoundOffLimit(), c.limit);
    }
}

TEST_F(MidiPlaylistTest, OneMinuteSoundOffStopsAfterSixtyTicksAndAgainAfterStart)
{
    setFlags("1111111111");
    store.values["SoundOff"] = "1";
    load();
    // These ticks bring the count to 59; the single sound-off tick below makes it 60, which is the
    // limit.
    for (int i = 0; i < 59; ++i)
        second();
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(list.timerMidiEnabled());

    list.Timer3_Timer();
    EXPECT_EQ(list.SoundOffCount(), 60);
    EXPECT_FALSE(player.playing);
    EXPECT_FALSE(list.timerMidiEnabled());
    EXPECT_EQ(list.MidiOn(1), 0);

    // "s" brings back at most about a second of music.
    EXPECT_TRUE(list.musicKey('s'));
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(list.timerMidiEnabled());
    // "s" does not set the count back, so the next sound-off tick is still past the limit and
    // stops the music again.
    second();
    EXPECT_FALSE(player.playing);
    EXPECT_FALSE(list.timerMidiEnabled());
}

TEST_F(MidiPlaylistTest, UnlistedSoundOffStopsAtTheFirstTick)
{
    setFlags("1111111111");
    store.values["SoundOff"] = "7";
    load();
    // Starts the song by key, so that there is something for the first sound-off tick to stop.
    list.musicKey('s');
    ASSERT_TRUE(player.playing);
    list.Timer3_Timer();
    EXPECT_FALSE(player.playing);
    EXPECT_FALSE(list.timerMidiEnabled());
}

TEST_F(MidiPlaylistTest, ZeroSoundOffNeverCounts)
{
    setFlags("1111111111");
    store.values["SoundOff"] = "0";
    load();
    for (int i = 0; i < 1000; ++i)
        second();
    EXPECT_EQ(list.SoundOffCount(), 0);
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(list.timerMidiEnabled());
}

TEST_F(MidiPlaylistTest, CountWrapsPast86398AndTheMusicMayPlayAgain)
{
    setFlags("1111111111");
    store.values["SoundOff"] = "480";
    load();
    for (int i = 0; i < 86398; ++i)
        list.Timer3_Timer();
    EXPECT_EQ(list.SoundOffCount(), 86398);
    std::size_t stops = 0;
    for (const auto& c : player.calls)
        stops += c == "stop";
    // The stops run from tick 28800 to tick 86398, both included, which makes 57599. They come
    // although no song was ever started here.
    EXPECT_EQ(stops, 86398u - 28800u + 1u) << "the sound-off repeats on every tick at or past the limit";

    // This tick sets the count to 0 instead of 86399. The next one is then far below 28800, so the
    // song started by "s" survives it.
    list.Timer3_Timer();
    EXPECT_EQ(list.SoundOffCount(), 0);
    list.musicKey('s');
    list.Timer3_Timer();
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(list.timerMidiEnabled());
}

TEST_F(MidiPlaylistTest, MusicOffKeepsTheTicksSilentUntilTheUserPressesStart)
{
    setFlags("1111111111");
    store.values["Music"] = "0";
    store.values["SoundOff"] = "0";
    load();
    ASSERT_EQ(list.Music(), 0);
    for (int i = 0; i < 5; ++i)
        second();
    EXPECT_TRUE(player.played.empty());

    // "s" is an explicit request: the song plays and the playlist goes on.
    list.musicKey('s');
    player.finish();
    second();
    // Song 1 comes twice: "s" plays it with the track still at 0, then the tick moves the track
    // from 0 to 1 and plays it as the playlist's first.
    EXPECT_EQ(songs(), (std::vector<int>{1, 1}));
    player.finish();
    second();
    EXPECT_EQ(songs(), (std::vector<int>{1, 1, 2}));
}

} // namespace
} // namespace quillmere
