// Two simulated days of the saver on a fake clock: every 1-second timer
// ticks 172,800 times. Timer1 (10 ms) runs at its full 100 ticks a second
// for a few minutes at the start, around both midnights, around both wraps of
// the sound-off count and at the end, and one tick every ten seconds in
// between (about 125,000 frames in all). The saver must still run, its
// counters stay in range and its state must not grow.
#include <gtest/gtest.h>

#include "SaverFixture.h"

namespace quillmere {
namespace {

class LongRunTest : public SaverFixture {
protected:
    static constexpr int kSeconds = 48 * 3600;
    // The saver starts at 21:00, so midnight falls 3 h in and 27 h in, apart
    // from the sound-off count's wraps (86,399 counted seconds: 24 h in, 48 h in).
    static constexpr int kStartOfDay = 21 * 3600;

    static bool busySecond(int s)
    {
        auto near = [s](int at) { return s >= at - 90 && s < at + 90; };
        return s < 180 || near(3 * 3600) || near(27 * 3600) || near(86399) || near(2 * 86399) || s >= kSeconds - 180;
    }

    void setClock(int elapsed, int tick100)
    {
        const int total = kStartOfDay + elapsed;
        clock.time.day = 25 + total / 86400;
        clock.time.dayOfWeek = 1 + (1 + total / 86400) % 7; // Tuesday first
        clock.setTimeOfDay(total % 86400 + tick100 / 100.0);
    }

    // Runs the timers that are on, as the event loop would, for two days.
    template <class EverySecond> void run(frmMain& s, EverySecond everySecond, bool drawFrames = true)
    {
        for (int sec = 0; sec < kSeconds; ++sec) {
            const int frames = !drawFrames ? 0 : busySecond(sec) ? 100 : (sec % 10 == 0 ? 1 : 0);
            for (int f = 0; f < frames; ++f) {
                setClock(sec, f);
                if (host.timers[SaverTimer::Timer1])
                    s.Timer1_Timer();
            }
            setClock(sec, 99);
            for (auto t : {SaverTimer::Timer2, SaverTimer::Timer3, SaverTimer::Timer4, SaverTimer::TimerMIDI,
                           SaverTimer::TimerCal}) {
                if (!host.timers[t])
                    continue;
                switch (t) {
                case SaverTimer::Timer2: s.Timer2_Timer(); break;
                case SaverTimer::Timer3: s.Timer3_Timer(); break;
                case SaverTimer::Timer4: s.Timer4_Timer(); break;
                case SaverTimer::TimerMIDI: s.TimerMIDI_Timer(); break;
                default: s.TimerCal_Timer(); break;
                }
            }
            everySecond(sec);
            // The fakes' own logs are the test's, not the saver's: keep them short.
            if (host.calls.size() > 10000)
                host.calls.clear();
            if (player.calls.size() > 10000) {
                player.calls.clear();
                player.played.clear();
            }
        }
    }
};

TEST_F(LongRunTest, TwoDaysOfPictureChangesMusicAndClockKeepEveryCounterInRange)
{
    settingsAfterFirstRun({{"Delay", "1"}, {"Calendar", "1"}, {"SoundOff", "480"}, {"MouseSen", "20"}});
    pictures({"/a.jpg", "/b.jpg", "/missing.jpg", "/c.jpg"}, {"/missing.jpg"});
    host.pictures["/a.jpg"] = PictureSize{64, 48};
    host.pictures["/b.jpg"] = PictureSize{30, 90};
    host.pictures["/c.jpg"] = PictureSize{1, 1};
    setClock(0, 0);
    frmMain& s = load();
    const std::size_t dropCapacity = s.engine().Drops().capacity();

    std::size_t maxDrops = 0;
    int wraps = 0, changes = 0, songs = 0;
    std::int32_t lastCount = 0;
    std::string lastShown = s.shownPath();
    std::string dateBeforeMidnight;
    run(s, [&](int sec) {
        ASSERT_FALSE(s.ended()) << "ended after " << sec << " s";
        maxDrops = std::max(maxDrops, s.engine().Drops().size() - 1);
        const std::int32_t count = music.SoundOffCount();
        ASSERT_LE(count, 86398);
        ASSERT_GE(count, 0);
        if (count < lastCount)
            ++wraps;
        lastCount = count;
        if (s.shownPath() != lastShown)
            ++changes;
        lastShown = s.shownPath();
        // A song ends every three minutes; the playlist starts the next while music may play.
        if (sec % 180 == 179 && player.playing) {
            player.finish();
            ++songs;
        }
        if (sec == 3 * 3600 - 2)
            dateBeforeMidnight = host.dateText;
        if (sec == 3 * 3600 + 1) {
            EXPECT_NE(host.dateText.substr(0, 20), dateBeforeMidnight.substr(0, 20)) << host.dateText;
            EXPECT_NE(host.dateText.find("12:00:01 AM"), std::string::npos) << host.dateText;
        }
    });

    EXPECT_FALSE(s.ended());
    EXPECT_LE(maxDrops, 50u);
    EXPECT_GT(maxDrops, 0u);
    EXPECT_EQ(s.engine().Drops().capacity(), dropCapacity) << "the drop list grew";
    EXPECT_EQ(wraps, 2);
    // Every second changes the picture; the missing one is passed over for good.
    EXPECT_GE(changes, kSeconds - 1);
    EXPECT_EQ(s.pictureList().entries.size(), 4u);
    // Songs follow each other for eight hours, then the sound-off stops them
    // and the music stays off: the playlist timer is off from then on.
    EXPECT_EQ(songs, 8 * 3600 / 180 - 1);
    EXPECT_FALSE(player.playing);
    EXPECT_GE(s.SecondsUp(), kSeconds);
}

TEST_F(LongRunTest, TwoDaysAtADelayOfZeroKeepThePictureUntilSpace)
{
    settingsAfterFirstRun({{"Delay", "0"}, {"Calendar", "0"}, {"SoundOff", "0"}});
    pictures({"/a.jpg", "/b.jpg"});
    frmMain& s = load();
    std::int16_t lowest = 32767;
    run(s, [&](int sec) {
        ASSERT_EQ(s.shownPath(), "/a.jpg") << "changed after " << sec << " s";
        if (sec > 40000)
            lowest = std::min(lowest, s.DelayCount());
    }, false);
    // The count stopped at the top of its range and stayed there.
    EXPECT_EQ(lowest, 32767);
    EXPECT_EQ(music.SoundOffCount(), 0);
    s.Pic_KeyPress(' ');
    EXPECT_EQ(s.shownPath(), "/b.jpg");
    EXPECT_EQ(s.DelayCount(), 0);
    EXPECT_FALSE(s.ended());
}

} // namespace
} // namespace quillmere
