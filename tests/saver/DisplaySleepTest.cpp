/*
 * Checks that power reports for single outputs stop and restart the frame timer, Timer1, while the
 * other timers run on. Reports go in through displaySleep() of the loaded saver; the effects are
 * read back from the fixture's host and player, which record timers, shown pictures and played
 * songs. The first test covers the rule over many report sequences, the second one full sleep and
 * wake.
 */
#include "saver/DisplaySleep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaverFixture.h"

namespace quillmere {
namespace {

class DisplaySleepTest : public SaverFixture {};

struct Report {
    const char* output;
    // "on", "off" or "gone"
    const char* what;
};
struct SleepCase {
    const char* name;
    std::vector<Report> reports;
    bool asleep;
};

// What the faces may report, in their order, and whether the frames stop.
TEST_F(DisplaySleepTest, FramesStopOnlyWhileEveryReportedOutputIsOff)
{
    // The latest report for an output replaces its earlier one, so "both off" ends asleep though a
    // began lit. Forgetting an output decides anew: losing the lit one puts the saver to sleep,
    // while losing the last one wakes it, since no outputs at all do not count as all off.
    const SleepCase cases[] = {
        {"nothing reported", {}, false},
        {"the only output off", {{"a", "off"}}, true},
        {"one of two off", {{"a", "off"}, {"b", "on"}}, false},
        {"both off", {{"a", "on"}, {"b", "off"}, {"a", "off"}}, true},
        {"one of two back", {{"a", "off"}, {"b", "off"}, {"b", "on"}}, false},
        {"the lit one gone", {{"a", "off"}, {"b", "on"}, {"b", "gone"}}, true},
        {"the dark one gone", {{"a", "off"}, {"a", "gone"}}, false},
        {"the same report twice", {{"a", "off"}, {"a", "off"}}, true},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.name);
        settingsAfterFirstRun();
        pictures({"/a.png", "/b.png"});
        auto& s = load();
        for (const Report& r : c.reports) {
            // As a std::string, == compares the text; on the bare pointers it would compare
            // addresses.
            const std::string what = r.what;
            if (what == "gone")
                s.displaySleep().forget(r.output);
            else
                s.displaySleep().report(r.output, what == "on" ? OutputPower::On : OutputPower::Off);
        }
        EXPECT_EQ(s.displaySleep().asleep(), c.asleep);
        EXPECT_EQ(host.timers[SaverTimer::Timer1], !c.asleep);
        for (SaverTimer t : {SaverTimer::Timer2, SaverTimer::Timer3, SaverTimer::Timer4, SaverTimer::TimerMIDI})
            EXPECT_TRUE(host.timers[t]) << timerName(t);
    }
}

// Asleep, a frame tick the window had already queued draws nothing; the
// start-up count, the music and the picture cycle go on; the first output
// lit again starts the frames at once.
TEST_F(DisplaySleepTest, AsleepOnlyTheFramesStopAndTheyComeBackAtOnce)
{
    settingsAfterFirstRun({{"Delay", "2"}});
    pictures({"/a.png", "/b.png"});
    auto& s = load();
    for (int i = 0; i < 3; ++i)
        s.timerTick(SaverTimer::Timer1);
    const int shownAwake = host.picture.showCount;
    // Without a picture shown while awake, the unchanged count further down would prove nothing.
    ASSERT_GT(shownAwake, 0);

    s.displaySleep().report("screen", OutputPower::Off);
    EXPECT_FALSE(host.timers[SaverTimer::Timer1]);
    for (int i = 0; i < 50; ++i)
        s.timerTick(SaverTimer::Timer1);
    EXPECT_EQ(host.picture.showCount, shownAwake) << "a frame was drawn while every output was off";

    // Counted before finish(), so the next song is noticed whether it starts there or on a later
    // tick.
    const std::size_t songs = player.played.size();
    player.finish();
    const std::int32_t secondsUp = s.SecondsUp();
    const std::int16_t shown = s.currentIndex();
    // Two rounds without Timer1 add two to SecondsUp and, with a Delay of 2, must be enough to
    // change the picture.
    for (int i = 0; i < 2; ++i) {
        s.timerTick(SaverTimer::Timer2);
        s.timerTick(SaverTimer::Timer3);
        s.timerTick(SaverTimer::Timer4);
        s.timerTick(SaverTimer::TimerMIDI);
    }
    EXPECT_EQ(s.SecondsUp(), secondsUp + 2);
    EXPECT_NE(s.currentIndex(), shown) << "the picture cycle stopped";
    EXPECT_GT(player.played.size(), songs) << "the next song did not start";

    s.displaySleep().report("screen", OutputPower::On);
    EXPECT_TRUE(host.timers[SaverTimer::Timer1]);
    // Read after the report, so the rise below comes from the tick alone.
    const int shownBefore = host.picture.showCount;
    s.timerTick(SaverTimer::Timer1);
    EXPECT_GT(host.picture.showCount, shownBefore);
}

} // namespace
} // namespace quillmere
