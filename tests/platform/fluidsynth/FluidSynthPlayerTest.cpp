#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/fluidsynth/FluidSynthPlayer.h"
#include "platform/fluidsynth/OfflineRender.h"
#include "platform/fluidsynth/SynthSetup.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

std::string song(int n)
{
    return std::string(QUILLMERE_SOURCE_DIR) + "/data/" + std::to_string(n) + ".mid";
}

// The small General MIDI SoundFont the install script brings, found by its
// own path: renders are judged against it whatever larger SoundFont a user
// has installed (and the player would prefer for listening).
std::string soundFont()
{
    auto sf = findSoundFont({"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/TimGM6mb.sf2"});
    return sf ? *sf : std::string();
}

bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (cond())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return cond();
}

// Polls `cond` for `span`; false as soon as it fails.
bool holdsFor(const std::function<bool()>& cond, std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        if (!cond())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return cond();
}

class TempDir {
public:
    std::string file(const std::string& name, const std::string& bytes) const
    {
        std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string path(const std::string& name) const { return m_folder / name; }

private:
    testsupport::TempFolder m_folder{"quillmere-fluid"};
};

using testsupport::fileBytes;

// Writes a canonical 16-bit stereo WAV, so a person can listen to a render.
void writeWav(const std::string& path, const OfflineRender& r)
{
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(r.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(r.sampleRate);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(r.samples.data()), bytes);
}

// ---- The shipped songs, rendered as a listener would hear them ---------------

struct SongCase {
    int number;
    double seconds; // the arrangement's length; the player adds its ~3 s reverb tail
};

class ShippedSong : public ::testing::TestWithParam<SongCase> {};

TEST_P(ShippedSong, RendersAudibleMusicOfItsLength)
{
    const auto c = GetParam();
    const std::string sf = soundFont();
    ASSERT_FALSE(sf.empty()) << "TimGM6mb.sf2 is not installed (scripts/install-deps.sh brings it)";
    const char* dump = std::getenv("QUILLMERE_RENDER_DIR"); // keep the audio for listening
    const auto r = renderMidiOffline(sf, song(c.number), 300, dump != nullptr);
    ASSERT_TRUE(r.loaded);
    EXPECT_GE(r.seconds(), c.seconds + 1);
    EXPECT_LE(r.seconds(), c.seconds + 8);
    EXPECT_GE(r.seconds(), 90);
    EXPECT_LE(r.seconds(), 250);
    // Clearly audible, yet far from clipping.
    EXPECT_GT(r.rms, 0.02);
    EXPECT_LT(r.peak, 0.9);
    if (dump)
        writeWav(std::string(dump) + "/" + std::to_string(c.number) + ".wav", r);
}

INSTANTIATE_TEST_SUITE_P(Songs, ShippedSong,
                         ::testing::Values(SongCase{1, 144.1}, SongCase{2, 171.1}, SongCase{3, 171.1}, SongCase{4, 178.5}, SongCase{5, 185.7}, SongCase{6, 224.7}, SongCase{7, 157.3}, SongCase{8, 142.7}, SongCase{9, 202.9}, SongCase{10, 148.5}),
                         [](const auto& info) { return "song" + std::to_string(info.param.number); });

TEST(OfflineRender, DamagedSongsEndQuicklyWithoutACrash)
{
    const std::string sf = soundFont();
    ASSERT_FALSE(sf.empty());
    TempDir dir;
    const std::string good = fileBytes(song(1));
    ASSERT_GT(good.size(), 200u);
    std::string garbage(4000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919u) >> 3);
    std::string badTrackLength = good;
    badTrackLength[good.find("MTrk", 14) + 4] = '\x7f'; // the first track claims 2 GB
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", ""},
        {"empty", "\x01"},
        {"garbage", garbage},
        {"header only", good.substr(0, 14)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut in the header", good.substr(0, 10)},
        {"bad track length", badTrackLength},
        {"garbage after a header", good.substr(0, 22) + garbage},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string path = name == "missing" ? dir.path("none.mid") : dir.file("song.mid", bytes);
        const auto r = renderMidiOffline(sf, path, 300);
        if (r.loaded) {
            EXPECT_LT(r.seconds(), 150) << "a damaged song must not play on";
        }
    }
}

// ---- Programs chosen when a channel first plays ------------------------------

// A one-track Standard MIDI File of `events` (each with its delta time
// already in front), ended by an end-of-track.
std::string midiFile(const std::string& events)
{
    const std::string track = events + std::string("\x00\xff\x2f\x00", 4);
    auto be32 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + be32(track.size()) + track;
}

// The same song played by a synthesiser that selected every channel's
// General MIDI program when the SoundFont was loaded: how FluidSynth plays
// a song by default.
std::vector<std::int16_t> renderWithProgramsSelectedAtLoad(const std::string& soundFont, const std::string& bytes)
{
    fluid_settings_t* settings = synth::newSettings();
    fluid_synth_t* fs = new_fluid_synth(settings);
    std::vector<std::int16_t> out;
    if (fluid_synth_sfload(fs, soundFont.c_str(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(fs);
        std::string data = bytes;
        fluid_player_add_mem(player, data.data(), data.size());
        fluid_player_play(player);
        std::vector<std::int16_t> buf(2 * 4096);
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            fluid_synth_write_s16(fs, 4096, buf.data(), 0, 2, buf.data(), 1, 2);
            out.insert(out.end(), buf.begin(), buf.end());
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(fs);
    delete_fluid_settings(settings);
    return out;
}

TEST(OfflineRender, AChannelWithoutAProgramChangePlaysTheGeneralMidiDefault)
{
    std::vector<std::string> fonts = {soundFont()};
    ASSERT_FALSE(fonts[0].empty());
    // Only a SoundFont with variation banks tells a kept bank from a lost one.
    if (const auto large = findSoundFont({"/usr/share/sounds/sf2/FluidR3_GM.sf2"}))
        fonts.push_back(*large);
    TempDir dir;
    // Notes of a quarter each at 96 ticks a quarter.
    auto note = [](int channel, int key) {
        return std::string{'\0', static_cast<char>(0x90 | channel), static_cast<char>(key), '\x64', '\x60',
                           static_cast<char>(0x80 | channel), static_cast<char>(key), '\0'};
    };
    const std::string bank8("\0\xb0\x00\x08", 4);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a melody on channel 1", note(0, 60) + note(0, 64)},
        {"the drum channel", note(9, 36) + note(9, 38)},
        {"a bank chosen, then a note, then a program", bank8 + note(0, 60) + std::string("\0\xc0\x04", 3) + note(0, 60)},
        {"a program change first", std::string("\0\xc0\x28", 3) + note(0, 60)},
        {"one channel with, one without", std::string("\0\xc1\x49", 3) + note(1, 72) + note(2, 48)},
    };
    for (const std::string& sf : fonts) {
        for (const auto& [name, events] : cases) {
            SCOPED_TRACE(sf + ": " + name);
            const std::string bytes = midiFile(events);
            const auto r = renderMidiOffline(sf, dir.file("song.mid", bytes), 30, true);
            ASSERT_TRUE(r.loaded);
            EXPECT_GT(r.rms, 0.001) << "the notes must sound";
            EXPECT_TRUE(r.samples == renderWithProgramsSelectedAtLoad(sf, bytes)) << "the song must sound the same";
        }
    }
}

// ---- The live player --------------------------------------------------------

TEST(FluidSynthPlayer, WithoutAnAudioDeviceStaysSilentAndSaysSoOnce)
{
    testing::internal::CaptureStderr();
    {
        auto player = createMidiPlayer({defaultSoundFonts(), {"no-such-driver"}, {}});
        player->hide();
        player->PlayFile(song(1), 0, -1); // most likely still loading: the request waits
        EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }));
        player->PlayFile(song(2), 0, -1);
        EXPECT_FALSE(player->IsPlaying());
        player->StopPlay();
        EXPECT_FALSE(player->IsPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("music is off"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(FluidSynthPlayer, TheSystemDriversNeitherCrashNorHang)
{
    // Whatever this machine has (usually no sound device in a test run).
    testing::internal::CaptureStderr();
    auto player = createMidiPlayer();
    player->PlayFile(song(3), 0, -1);
    player->StopPlay();
    EXPECT_FALSE(player->IsPlaying());
    auto another = createMidiPlayer(); // destroyed at once, while still loading
    another.reset();
    player.reset();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

class LivePlayer : public ::testing::Test {
protected:
    // The silent device stands in for a sound card: it renders in real time
    // on its own thread, like a device would. The bundled SoundFont keeps the
    // timings the same whatever larger one the machine has installed.
    std::unique_ptr<MidiPlayer> make() { return createMidiPlayer({{soundFont()}, {"null"}, {}}); }
    TempDir dir;
};

TEST_F(LivePlayer, PlaysAtOnceAndStopsAtOnce)
{
    auto player = make();
    player->PlayFile(song(1), 0, -1);
    EXPECT_TRUE(player->IsPlaying()) << "right after PlayFile, even before the synthesiser is ready";
    EXPECT_TRUE(holdsFor([&] { return player->IsPlaying(); }, std::chrono::milliseconds(1500)));

    player->PlayFile(song(2), 0, -1); // replaces the song
    EXPECT_TRUE(player->IsPlaying());
    player->StopPlay();
    EXPECT_FALSE(player->IsPlaying());
    player->StopPlay(); // harmless when nothing plays
    EXPECT_FALSE(player->IsPlaying());

    player->PlayFile(song(4), 0, -1); // a fresh start after a stop
    EXPECT_TRUE(holdsFor([&] { return player->IsPlaying(); }, std::chrono::milliseconds(300)));
}

TEST_F(LivePlayer, AMissingOrDamagedSongSoonReadsAsNotPlaying)
{
    auto player = make();
    player->PlayFile(song(1), 0, -1);
    ASSERT_TRUE(holdsFor([&] { return player->IsPlaying(); }, std::chrono::milliseconds(500)));
    const std::string good = fileBytes(song(5));
    for (const auto& bytes : {std::string("not a song"), good.substr(0, 40), good.substr(0, good.size() / 3)}) {
        player->PlayFile(dir.file("bad.mid", bytes), 0, -1);
        EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }, std::chrono::seconds(8)));
    }
    player->PlayFile(dir.path("missing.mid"), 0, -1);
    EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }, std::chrono::seconds(1)));
    // The player is still good for a real song afterwards.
    player->PlayFile(song(6), 0, -1);
    EXPECT_TRUE(holdsFor([&] { return player->IsPlaying(); }, std::chrono::milliseconds(300)));
}

TEST_F(LivePlayer, SongsThatAreNoFilesPlayNothingAndNeverBlock)
{
    // A FIFO with no writer would block an open for ever; a device never ends.
    const std::string fifo = dir.path("fifo.mid");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir.path("folder.mid"));
    auto player = make();
    for (const std::string& p : {fifo, dir.path("folder.mid"), std::string("/dev/zero"), std::string()}) {
        player->PlayFile(p, 0, -1);
        EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }, std::chrono::seconds(2))) << p;
    }
}

TEST(FluidSynthPlayer, WithoutASoundFontStaysSilentAndSaysSo)
{
    testing::internal::CaptureStderr();
    {
        auto player = createMidiPlayer({{}, {"null"}, {}});
        player->PlayFile(song(1), 0, -1);
        EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }));
        player->PlayFile(song(2), 0, -1);
        EXPECT_FALSE(player->IsPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no General MIDI SoundFont"), std::string::npos) << err;
}

} // namespace
} // namespace quillmere
