#include <gtest/gtest.h>

#include "idle/IdleWatch.h"

using namespace quillmere;
using State = IdleWatch::State;
using Edge = IdlePoll::Edge;

TEST(IdleWatch, StartsOnceAndWaitsForTheNextIdleTimeAfterTheSaver)
{
    IdleWatch w;
    w.active(); // input before the time is reached changes nothing
    EXPECT_TRUE(w.idle(OtherSaver::Nobody));
    EXPECT_EQ(w.state(), State::SaverRunning);
    // Never a second saver while ours runs, however often idle is reported.
    EXPECT_FALSE(w.idle(OtherSaver::Nobody));

    w.active(); // the input that ends the saver
    EXPECT_EQ(w.state(), State::SaverRunning);
    w.saverEnded();
    EXPECT_EQ(w.state(), State::Waiting);
    EXPECT_TRUE(w.idle(OtherSaver::Nobody)); // the next idle time
}

TEST(IdleWatch, ASaverThatEndsWithoutInputIsNotStartedAgainBeforeTheUserIsBack)
{
    IdleWatch w;
    ASSERT_TRUE(w.idle(OtherSaver::Nobody));
    w.saverEnded(); // e.g. refused: another one runs
    EXPECT_EQ(w.state(), State::AfterIdle);
    EXPECT_FALSE(w.idle(OtherSaver::Nobody));
    w.active();
    EXPECT_TRUE(w.idle(OtherSaver::Nobody));
}

TEST(IdleWatch, StartsNothingWhereAnotherSaverIsInCharge)
{
    for (const OtherSaver other : {OtherSaver::XScreenSaver, OtherSaver::Mate}) {
        IdleWatch w;
        EXPECT_FALSE(w.idle(other));
        EXPECT_EQ(w.state(), State::AfterIdle);
        w.saverEnded(); // not ours: ignored
        w.active();
        EXPECT_TRUE(w.idle(OtherSaver::Nobody)) << "the daemon has gone";
    }
    EXPECT_EQ(otherSaverName(OtherSaver::XScreenSaver), "XScreenSaver");
    EXPECT_EQ(otherSaverName(OtherSaver::Mate), "MATE's screen saver");
    EXPECT_EQ(otherSaverName(OtherSaver::Nobody), "");
}

TEST(IdlePoll, EdgesFromSampledIdleTimes)
{
    struct Sample {
        std::int64_t now, idle;
        bool held;
        Edge edge;
    };
    // Threshold 2 s.
    const Sample samples[] = {
        {0, 0, false, Edge::None},
        {1000, 1000, false, Edge::None},
        {2000, 2000, false, Edge::Idle},
        {3000, 3000, false, Edge::None},  // still idle: one edge only
        {3500, 200, false, Edge::Active}, // input
        {5000, 1700, false, Edge::None},
        {5500, 2200, false, Edge::Idle},
        // Held off (a video player): active at once, and idle counts again
        // from the end of the hold, not from the last input.
        {6000, 2700, true, Edge::Active},
        {9000, 5700, true, Edge::None},
        {10000, 6700, false, Edge::None},
        {10900, 7600, false, Edge::None},
        {11000, 7700, false, Edge::Idle},
    };
    IdlePoll p(2000);
    for (const Sample& s : samples)
        EXPECT_EQ(p.sample(s.now, s.idle, s.held), s.edge) << "at " << s.now;
}

TEST(IdlePoll, SamplesNoLaterThanTheIdleTimeCouldBeReachedAndAtLeastEverySecond)
{
    IdlePoll p(60000);
    p.sample(0, 59500, false);
    EXPECT_EQ(p.nextSampleInMs(), 500);
    p.sample(0, 1000, false);
    EXPECT_EQ(p.nextSampleInMs(), 1000);
    p.sample(0, 59999, false);
    EXPECT_EQ(p.nextSampleInMs(), 20); // never a busy loop
    p.sample(0, 60000, false);
    EXPECT_EQ(p.nextSampleInMs(), 1000); // idle: watch for input
    p.sample(0, 0, true);
    EXPECT_EQ(p.nextSampleInMs(), 1000);
}

TEST(IdleWatch, TheMinutesOfTheSettingAreThoseTheDialogOffers)
{
    EXPECT_EQ(idleThresholdMs(0), 0);
    EXPECT_EQ(idleThresholdMs(1), 60000);
    EXPECT_EQ(idleThresholdMs(480), 480 * 60000);
    EXPECT_EQ(idleThresholdMs(7), 0);
    EXPECT_EQ(idleThresholdMs(-5), 0);
}
