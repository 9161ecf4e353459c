// The saver over several monitors: EveryMonitor's panes (entries in turn,
// changing together, following monitors that come and go) and the saver
// window following its own monitor's new size.
#include "saver/frmMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaverFixture.h"
#include "overlay/DateLine.h"

namespace quillmere {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The helpers read the saver and the call log that the fixture keeps, so a test has to call load()
// before shown().
class MonitorsTest : public SaverFixture {
protected:
    // What each monitor shows, the primary first.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out{saver->shownPath()};
        // Panes count from 0 while the log counts them from 1: pane(0) is host.panes[0], logs as
        // "pane1" and is the second element here.
        for (std::size_t i = 0; i < saver->paneCount(); ++i)
            out.push_back(saver->pane(i).shownPath());
        return out;
    }
    std::vector<std::string> callsStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // rfind with a start of 0 can match only at the front, which makes this a prefix test.
        // "pane1" would match "pane10" too, so the prefixes are good for up to nine panes.
        for (const auto& c : host.calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(MonitorsTest, MonitorsTakeTheEntriesInTurnAndChangeTogether)
{
    struct Case {
        int monitors;
        int entries;
        std::vector<std::string> atLoad, afterOneChange, afterTwo;
    } cases[] = {
        {1, 3, {"/0"}, {"/1"}, {"/2"}},
        {2, 3, {"/0", "/1"}, {"/1", "/2"}, {"/2", "/0"}},
        {3, 2, {"/0", "/1", "/0"}, {"/1", "/0", "/1"}, {"/0", "/1", "/0"}},
        {4, 4, {"/0", "/1", "/2", "/3"}, {"/1", "/2", "/3", "/0"}, {"/2", "/3", "/0", "/1"}},
        {3, 1, {"/0", "/0", "/0"}, {"/0", "/0", "/0"}, {"/0", "/0", "/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monitors << " monitors, " << c.entries << " entries");
        host.removeMonitors();
        for (int m = 1; m < c.monitors; ++m)
            host.addMonitor(800, 600);
        settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Delay", "2"}});
        std::vector<std::string> list;
        for (int e = 0; e < c.entries; ++e)
            list.push_back("/" + std::to_string(e));
        pictures(list);
        auto& s = load();
        EXPECT_EQ(shown(), c.atLoad);
        s.Timer4_Timer();
        EXPECT_EQ(shown(), c.atLoad) << "changed before the primary's Delay";
        s.Timer4_Timer();
        EXPECT_EQ(shown(), c.afterOneChange);
        s.Pic_KeyPress(' ');
        EXPECT_EQ(shown(), c.afterTwo) << "Space changes every monitor";
    }
}

TEST_F(MonitorsTest, ShuffledTheMonitorsTakeTheEntriesInTurnOfTheShuffledOrder)
{
    host.addMonitor(800, 600);
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Shuffle", "1"}, {"Delay", "1"}});
    pictures({"/0", "/1", "/2", "/3", "/4"});
    auto& s = load();
    // Seven changes over five entries run past the end of the list, so the turn is also checked
    // across that point.
    for (int change = 0; change < 7; ++change) {
        SCOPED_TRACE(testing::Message() << "after " << change << " changes");
        std::vector<std::string> expected;
        // The expected paths come from the saver's own order, so the test assumes no particular
        // shuffle. Each entry is named after its index, which lets entryAhead's number be turned
        // into a path.
        for (int k = 0; k < 3; ++k)
            expected.push_back("/" + std::to_string(s.entryAhead(k)));
        EXPECT_EQ(shown(), expected);
        // Monitor 1 shows now what the primary shows next.
        const std::string nextOnPrimary = "/" + std::to_string(s.entryAhead(1));
        // nextOnPrimary has to be taken before this tick, since entryAhead counts from the entry
        // shown at the time of the call.
        s.Timer4_Timer();
        EXPECT_EQ(s.shownPath(), nextOnPrimary);
    }
}

TEST_F(MonitorsTest, OffTheOtherMonitorsAreLeftToTheirCovers)
{
    for (const char* value : {"0", ""}) {
        host.removeMonitors();
        host.addMonitor(800, 600);
        settingsAfterFirstRun(*value ? std::vector<std::pair<std::string, std::string>>{{"EveryMonitor", value}}
                                     : std::vector<std::pair<std::string, std::string>>{});
        pictures({"/0", "/1"});
        auto& s = load();
        s.screenChanged();
        EXPECT_EQ(s.paneCount(), 0u);
        EXPECT_THAT(callsStarting("pane"), IsEmpty());
    }
    // A saver in another program's window has no other monitors.
    hosted = true;
    settingsAfterFirstRun({{"EveryMonitor", "1"}});
    EXPECT_EQ(load().paneCount(), 0u);
    EXPECT_THAT(callsStarting("pane"), IsEmpty());
}

TEST_F(MonitorsTest, EachPaneIsCentredOnItsMonitorWithDropsOfItsOwn)
{
    host.addMonitor(800, 600);
    host.addMonitor(301, 200);
    settingsAfterFirstRun({{"EveryMonitor", "1"}});
    pictures({"/0", "/1", "/2"});
    auto& s = load();
    // Half of what the picture leaves free: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. On
    // the 301-wide monitor (301 - 200) / 2 is 50.5, cut to 50.
    EXPECT_THAT(callsStarting("pane1 place"), ElementsAre("pane1 place 300 250 200x100"));
    EXPECT_THAT(callsStarting("pane2 place"), ElementsAre("pane2 place 50 50 200x100"));
    // Before the first frame the pane shows the plain picture. This gives the comparison after 40
    // frames its meaning: the difference there comes from the drawing.
    EXPECT_EQ(host.panes[0]->picture.screen, host.panes[0]->picture.picture);
    for (int i = 0; i < 40; ++i)
        s.Timer1_Timer();
    for (auto& p : host.panes)
        EXPECT_NE(p->picture.screen, p->picture.picture) << "no rings on a pane";
    // Drops of their own: no two monitors drop in the same places.
    auto places = [](const RippleEngine& e) {
        std::vector<std::pair<int, int>> out;
        // Drops are counted from 1; element 0 is left out of the comparison.
        for (std::size_t i = 1; i < e.Drops().size(); ++i)
            out.emplace_back(e.Drops()[i].X, e.Drops()[i].Y);
        return out;
    };
    // Without a drop on the primary the next comparison could pass merely because the pane has
    // some.
    ASSERT_FALSE(places(s.engine()).empty());
    EXPECT_NE(places(s.engine()), places(s.pane(0).engine()));
    EXPECT_NE(places(s.pane(0).engine()), places(s.pane(1).engine()));
}

TEST_F(MonitorsTest, PanesReadTheirNextPictureAheadOfTheChange)
{
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Delay", "3"}});
    pictures({"/0", "/1", "/2"});
    auto& s = load();
    // Drops what load() logged, so the pane's first picture, /1, does not show up in the lists
    // below. With a Delay of 3, two ticks leave one to go: by then /2 must have been prepared
    // exactly once, and the third tick loads that same path.
    host.calls.clear();
    s.Timer4_Timer();
    s.Timer4_Timer();
    EXPECT_THAT(callsStarting("pane1 prepare"), ElementsAre("pane1 prepare /2"));
    s.Timer4_Timer();
    EXPECT_THAT(callsStarting("pane1 load"), ElementsAre("pane1 load /2"));
}

TEST_F(MonitorsTest, PanesSkipWhatCannotBeShownAndFallBackToTheInstalledPicture)
{
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Delay", "1"}});
    pictures({"/0", "/bad", "/2"}, {"/bad"});
    auto& s = load();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/0", "/2"}));
    s.Timer4_Timer(); // the primary moves on to /bad, which fails: /2
    EXPECT_EQ(shown(), (std::vector<std::string>{"/2", "/0"}));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "pane1 load /bad"), 1) << "a failed entry is retried";

    // Nothing in the list can be shown: the installed picture, else nothing.
    host.removeMonitors();
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}});
    pictures({"/bad"}, {"/bad"});
    host.pictures[defaultJpg()] = PictureSize{10, 10};
    EXPECT_EQ(load().pane(0).shownPath(), defaultJpg());
    host.pictures.erase(defaultJpg());
    auto& empty = load();
    EXPECT_EQ(empty.pane(0).shownPath(), "");
    EXPECT_EQ(empty.pane(0).engine().width(), 0);
}

TEST_F(MonitorsTest, MonitorsAddedAndRemovedWhileItRunsAreFollowed)
{
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Delay", "1"}});
    pictures({"/0", "/1", "/2", "/3"});
    auto& s = load();
    s.Timer4_Timer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/1", "/2"}));

    // A monitor comes: it shows its own entry at once; the one that stays is
    // not loaded again.
    host.calls.clear();
    host.addMonitor(640, 480);
    s.screenChanged();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/1", "/2", "/3"}));
    EXPECT_THAT(callsStarting("pane1"), IsEmpty());
    EXPECT_THAT(callsStarting("pane2 place"), ElementsAre("pane2 place 220 190 200x100"));
    for (int i = 0; i < 40; ++i)
        s.Timer1_Timer();
    EXPECT_NE(host.panes[1]->picture.screen, host.panes[1]->picture.picture) << "the new monitor has no rings";

    // The first goes: the other becomes monitor 1, and takes its turn there.
    const PaneId first = host.panes[0]->id;
    host.removeMonitor(0);
    s.screenChanged();
    ASSERT_EQ(s.paneCount(), 1u);
    EXPECT_EQ(&s.pane(0).host(), host.panes[0].get());
    EXPECT_THAT(host.released, ElementsAre(first)) << "the pane of the monitor that went is let go";
    s.Timer1_Timer();
    s.Timer4_Timer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/2", "/3"}));
    host.removeMonitors();
    s.screenChanged();
    EXPECT_EQ(s.paneCount(), 0u);
    s.Timer1_Timer();
    s.Timer4_Timer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/3"}));
}

// Monitors come and go in the middle of the primary's frames (where the host
// runs its events, and hears of them at once or only at the next change) and
// in the middle of a picture change. The fake destroys a pane when it is
// released: a pane used after that is a use after free, which the sanitizer
// build reports.
TEST_F(MonitorsTest, APaneIsLetGoOnceAndOnlyWhenNothingHoldsItAsMonitorsComeAndGo)
{
    host.addMonitor(800, 600);
    host.addMonitor(640, 480);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Delay", "1"}});
    pictures({"/0", "/1", "/2", "/3", "/4"});
    auto& s = load();
    std::vector<PaneId> taken;
    const auto take = [&](std::size_t i) {
        taken.push_back(host.panes[i]->id);
        host.removeMonitor(i);
    };
    int yields = 0;
    host.onProcessEvents = [&] {
        switch (++yields % 20) {
        case 0: // the first goes, and the host says so at once
            if (!host.panes.empty())
                take(0);
            s.screenChanged();
            break;
        case 5:
        case 10: // one comes
            host.addMonitor(700 + yields % 7, 500);
            s.screenChanged();
            break;
        case 15: // the last goes; the host hears of it, and says so, only later
            if (!host.panes.empty())
                take(host.panes.size() - 1);
            break;
        default: break;
        }
    };
    int loads = 0;
    host.onLoad = [&] {
        // While the primary loads a new picture, a monitor goes: the change
        // still shows pictures on every pane it holds.
        if (++loads % 2 == 0 && host.panes.size() > 1)
            take(1);
    };
    for (int frame = 0; frame < 60 && !s.ended(); ++frame) {
        s.Timer1_Timer();
        if (frame % 5 == 0)
            s.Timer4_Timer();
        if (frame % 7 == 0)
            s.Pic_KeyPress(' ');
    }
    host.onProcessEvents = nullptr;
    host.onLoad = nullptr;
    host.addMonitor(800, 600);
    host.addMonitor(800, 600);
    s.screenChanged();

    ASSERT_FALSE(s.ended());
    ASSERT_GT(taken.size(), 10u) << "too little coming and going to tell";
    EXPECT_THAT(host.wrongReleases, IsEmpty()) << "a pane let go twice, or one still on its monitor";
    EXPECT_THAT(host.gone, IsEmpty()) << "a pane of a monitor that went is held for ever";
    std::sort(taken.begin(), taken.end());
    std::vector<PaneId> released = host.released;
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, taken);
    ASSERT_EQ(s.paneCount(), host.panes.size());
    for (std::size_t i = 0; i < host.panes.size(); ++i) {
        EXPECT_EQ(&s.pane(i).host(), host.panes[i].get());
        EXPECT_NE(s.pane(i).shownPath(), "") << "monitor " << i + 1 << " shows nothing";
    }
}

TEST_F(MonitorsTest, TheWindowFollowsItsMonitorsNewSize)
{
    settingsAfterFirstRun({{"Calendar", "1"}});
    pictures({"/0", "/1"});
    auto& s = load();
    // Frames are drawn first so that the engine has a state to lose; the drop count compared below
    // shows that the move did not start it afresh.
    for (int i = 0; i < 30; ++i)
        s.Timer1_Timer();
    const auto drops = s.engine().Drops().size();
    host.calls.clear();
    host.screenW = 1280;
    host.screenH = 1000;
    s.screenChanged();
    // Centred again, rings and all, with the strip at the new bottom.
    EXPECT_THAT(host.calls, ElementsAre("place 540 450 200x100", "date top " + std::to_string(dateLineTop(1000))));
    EXPECT_EQ(s.picRect().left, 540);
    EXPECT_EQ(s.dateStripRect().top, dateLineTop(1000));
    EXPECT_EQ(s.ScreenW(), 1280);
    EXPECT_EQ(s.engine().Drops().size(), drops);
    // The point lies 5 pixels inside the picture's new corner, so pointer hits have to follow the
    // move as well.
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, {545, 455}), SaverArea::Pic);
    host.calls.clear();
    s.screenChanged();
    EXPECT_THAT(host.calls, IsEmpty()) << "nothing to do when nothing changed";
}

TEST_F(MonitorsTest, WithFitLargeANewSizeFitsThePictureAgain)
{
    host.addMonitor(1000, 1000);
    settingsAfterFirstRun({{"FitLarge", "1"}, {"EveryMonitor", "1"}});
    pictures({"/big"});
    host.pictures["/big"] = PictureSize{1000, 1000};
    // The picture fits both monitors as it is, 2000 x 2000 and 1000 x 1000, so the engine starts
    // at the full width of 1000.
    host.screenW = host.screenH = 2000;
    auto& s = load();
    EXPECT_EQ(s.engine().width(), 1000);
    host.calls.clear();
    host.screenW = 800;
    host.screenH = 500;
    // Only the width shrinks and the height stays 1000. The pane's picture becomes 400x400 and
    // sits (1000 - 400) / 2 = 300 from the top.
    host.panes[0]->screenW = 400;
    s.screenChanged();
    // A changed fit starts again from the file: load, fit, place, the primary before its pane. On
    // 800 x 500 the height sets the limit, giving 500x500 with (800 - 500) / 2 = 150 at the left.
    EXPECT_THAT(host.calls, ElementsAre("load /big", "fit 500x500", "place 150 0 500x500", "pane1 load /big",
                                        "pane1 fit 400x400", "pane1 place 0 300 400x400"));
    EXPECT_EQ(s.engine().width(), 500);
    EXPECT_EQ(s.pane(0).engine().width(), 400);
}

TEST_F(MonitorsTest, WithBlurFillANewSizeReadsThePictureAgainForItsFill)
{
    // The fill is made for the screen: a new size needs a new one, though
    // the picture keeps its own size.
    settingsAfterFirstRun({{"BlurFill", "1"}});
    pictures({"/small"});
    host.pictures["/small"] = PictureSize{100, 100};
    auto& s = load();
    host.calls.clear();
    host.screenW = 800;
    host.screenH = 500;
    s.screenChanged();
    EXPECT_THAT(host.calls, ElementsAre("load /small", "place 350 200 100x100"));
}

} // namespace
} // namespace quillmere

namespace quillmere {
namespace {

// The caption on every monitor: what it says follows the picture shown there,
// the date from its EXIF block or else the file's time (as the clock reads
// it), and its strip follows the monitor and keeps clear of the date line.
TEST_F(MonitorsTest, EachMonitorsCaptionFollowsItsPicture)
{
    host.addMonitor(800, 600);
    settingsAfterFirstRun({{"EveryMonitor", "1"}, {"Caption", "3"}, {"Delay", "2"}, {"Calendar", "1"}});
    pictures({"/trip/IMG_0001.jpg", "/trip/beach.jpg", "/trip/none.jpg"});
    host.dates["/trip/IMG_0001.jpg"] = PhotoDate{CalendarDate{2019, 7, 14, 7}, 1};
    host.dates["/trip/beach.jpg"] = PhotoDate{std::nullopt, 86400 * 365}; // 1 January 1971
    auto& s = load();
    auto strip = [](int screenW, int screenH, const std::string& text) {
        const int w = 3 + kFakeCharWidth * static_cast<int>(text.size()) + 7;
        return "caption " + std::to_string(screenW - 1 - w) + " " + std::to_string(dateLineTop(screenH)) + " " +
               std::to_string(w) + "x25 " + text;
    };
    const std::string first = "Sunday, July 14, 2019 | trip/IMG_0001.jpg";
    const std::string second = "Friday, January 1, 1971 | beach.jpg";
    EXPECT_THAT(callsStarting("caption"), ElementsAre(strip(1024, 768, first)));
    EXPECT_THAT(callsStarting("pane1 caption"), ElementsAre("pane1 " + strip(800, 600, second)));

    host.calls.clear();
    s.Timer4_Timer();
    s.Timer4_Timer();
    // A picture with no date at all says only its name.
    EXPECT_THAT(callsStarting("caption"), ElementsAre(strip(1024, 768, second)));
    EXPECT_THAT(callsStarting("pane1 caption"), ElementsAre("pane1 " + strip(800, 600, "none.jpg")));

    host.calls.clear();
    host.screenW = 1280;
    host.screenH = 1000;
    host.panes[0]->screenW = 640;
    s.screenChanged();
    EXPECT_THAT(callsStarting("caption"), ElementsAre(strip(1280, 1000, second)));
    EXPECT_THAT(callsStarting("pane1 caption"), ElementsAre("pane1 " + strip(640, 600, "none.jpg")));
}

TEST_F(MonitorsTest, ACaptionWithNothingToSayShowsNoStrip)
{
    settingsAfterFirstRun({{"Caption", "1"}, {"Delay", "2"}});
    pictures({"/a.jpg", "/b.jpg"});
    host.dates["/a.jpg"] = PhotoDate{CalendarDate{2019, 7, 14, 7}, std::nullopt};
    auto& s = load();
    ASSERT_EQ(callsStarting("caption").size(), 1u);
    host.calls.clear();
    s.Pic_KeyPress(' ');
    EXPECT_THAT(callsStarting("caption"), ElementsAre("caption none"));

    // Off (absent, 0 or anything but 1 to 3), no caption is ever set.
    for (const char* off : {"0", "7"}) {
        settingsAfterFirstRun({{"Caption", off}});
        load();
        EXPECT_THAT(callsStarting("caption"), IsEmpty()) << off;
    }
}

} // namespace
} // namespace quillmere
