// When the real player reads its SoundFont: only once a song is asked for and
// an audio device has opened. Watched from outside with inotify, so the test
// sees what the file system sees, not what the player says about itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/fluidsynth/FluidSynthPlayer.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

std::string song(int n)
{
    return std::string(QUILLMERE_SOURCE_DIR) + "/data/" + std::to_string(n) + ".mid";
}

// A private copy of the smallest SoundFont found, watched for opens.
class WatchedSoundFont {
public:
    WatchedSoundFont()
    {
        char tmpl[] = "/tmp/quillmere-lazy-XXXXXX";
        m_dir = mkdtemp(tmpl);
        const auto found = findSoundFont({"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/TimGM6mb.sf2"});
        if (!found)
            return;
        m_path = m_dir + "/watched.sf2";
        fs::copy_file(*found, m_path);
        m_fd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(m_fd, m_path.c_str(), IN_OPEN);
    }
    ~WatchedSoundFont()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        fs::remove_all(m_dir);
    }
    bool available() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    // Whether the file was opened since the last call.
    bool opened()
    {
        alignas(inotify_event) char buf[4096];
        bool any = false;
        while (::read(m_fd, buf, sizeof buf) > 0)
            any = true;
        return any;
    }

private:
    std::string m_dir, m_path;
    int m_fd = -1;
};

template <class Cond>
bool eventually(Cond cond, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(LazySynth, NothingIsOpenedOrStartedBeforeTheFirstSong)
{
    WatchedSoundFont sf;
    if (!sf.available())
        GTEST_SKIP() << "no TimGM6mb SoundFont on this machine";
    const std::size_t threads = threadCount();
    auto player = createMidiPlayer({{sf.path()}, {"null"}, {}});
    // Music off, or a dialog whose test buttons stay untouched: the playlist
    // only ever asks whether something plays, and stops.
    EXPECT_FALSE(player->IsPlaying());
    player->StopPlay();
    EXPECT_EQ(threadCount(), threads) << "no worker, no device before a song is asked for";
    EXPECT_FALSE(sf.opened());

    player->PlayFile(song(1), 0, -1);
    EXPECT_TRUE(player->IsPlaying()) << "a song reads as playing while the synthesiser gets ready";
    EXPECT_TRUE(eventually([&] { return sf.opened(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(player->IsPlaying());
}

TEST(LazySynth, WithoutAnAudioDeviceTheSoundFontIsNeverRead)
{
    WatchedSoundFont sf;
    if (!sf.available())
        GTEST_SKIP() << "no TimGM6mb SoundFont on this machine";
    testing::internal::CaptureStderr();
    auto player = createMidiPlayer({{sf.path()}, {"no-such-driver"}, {}});
    player->PlayFile(song(1), 0, -1);
    EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }));
    player->PlayFile(song(2), 0, -1);
    EXPECT_FALSE(player->IsPlaying());
    player.reset();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
    EXPECT_FALSE(sf.opened()) << "no note can play, so the SoundFont stays unread";
}

TEST(LazySynth, AnUnreadableSoundFontTurnsTheMusicOffWithAMessage)
{
    // A file by the right name that is no SoundFont: found, opened, refused.
    char tmpl[] = "/tmp/quillmere-lazy-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string bad = dir + "/bad.sf2";
    { std::FILE* f = std::fopen(bad.c_str(), "wb"); std::fputs("RIFF not a SoundFont", f); std::fclose(f); }
    testing::internal::CaptureStderr();
    {
        auto player = createMidiPlayer({{bad}, {"null"}, {}});
        player->PlayFile(song(1), 0, -1);
        EXPECT_TRUE(eventually([&] { return !player->IsPlaying(); }));
        player->PlayFile(song(2), 0, -1);
        EXPECT_FALSE(player->IsPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be loaded"), std::string::npos) << err;
    fs::remove_all(dir);
}

} // namespace
} // namespace quillmere
