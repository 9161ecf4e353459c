// EveryMonitor's pane set on its own, over a recording host: which entry each
// monitor shows, what stays when the monitors change, and when a pane of a
// monitor that went is let go.
#include "saver/MonitorPaneSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes/FakeSaverHost.h"

namespace quillmere {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a MonitorPaneSet against a fake host that logs what each pane is asked to do and which
// panes are released. The fixture plays the part of the picture list: its callbacks turn a
// distance ahead into a path and remember in `failed` what would not load. A test adds monitors,
// calls start to fill their panes, then changes the monitors; the set takes up such a change only
// at sync. The callbacks capture the fixture, so a set must not outlive it; each test keeps its
// set in a local.
class MonitorPaneSetTest : public ::testing::Test {
protected:
    // Entry n is "/n"; those in `failing` fail to load, and the skip rule
    // passes over them as frmMain's does.
    MonitorPaneSet makeSet()
    {
        return MonitorPaneSet(
            host, 7,
            MonitorPaneSet::Entries{[this](int ahead, const std::function<bool(const std::string&)>& show) {
                                        // Two rounds of the list at most, so the search ends even
                                        // when nothing loads. With four entries, of which /2
                                        // fails, a search from 2 tries /2, records it and shows
                                        // /3.
                                        for (int t = 0; t < 2 * entries; ++t) {
                                            const std::string path = entry(ahead + t);
                                            // The lookup comes first, so a path that failed before
                                            // is not handed to `show`, and so not loaded, again.
                                            if (failed.count(path) == 0 && show(path))
                                                return true;
                                            failed.insert(path);
                                        }
                                        // On false the set turns to the installed picture.
                                        return false;
                                    },
                                    [this](int ahead) -> std::optional<std::string> {
                                        // Unlike the search above, this does not move on to a
                                        // later entry: a failed one gives no path at all, and so
                                        // no hint.
                                        if (failed.count(entry(ahead)))
                                            return std::nullopt;
                                        return entry(ahead);
                                    },
                                    [] { return std::string("/installed"); }, nullptr});
    }
    // Four entries that load, on two 800 x 600 monitors beside the primary.
    MonitorPaneSet startedOnTwoMonitors()
    {
        pictures({"/0", "/1", "/2", "/3"});
        host.addMonitor(800, 600);
        host.addMonitor(800, 600);
        MonitorPaneSet set = makeSet();
        set.start(fit);
        return set;
    }
    // Wraps round the list: with four entries, 5 ahead is "/1".
    std::string entry(int ahead) const { return "/" + std::to_string(ahead % entries); }
    void pictures(std::initializer_list<const char*> paths)
    {
        for (const char* p : paths)
            host.pictures[p] = PictureSize{200, 100};
    }
    // A pane that could load nothing adds an empty string, so positions still match the monitors.
    std::vector<std::string> shown(const MonitorPaneSet& set) const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < set.size(); ++i)
            out.push_back(set.pane(i).shownPath());
        return out;
    }
    // Keeps only the calls logged for one pane, without its name. The space after the name keeps
    // "pane1" from matching "pane10".
    std::vector<std::string> callsOf(const std::string& pane) const
    {
        std::vector<std::string> out;
        for (const auto& c : host.calls)
            if (c.rfind(pane + " ", 0) == 0) out.push_back(c.substr(pane.size() + 1));
        return out;
    }

    FakeSaverHost host;
    int entries = 4;
    // Kept from one search to the next until a test clears it.
    std::set<std::string> failed;
    PictureFit fit;
};

// In the second case /2 is missing: monitor 2 passes over it to /3, which monitor 3 shows as its
// own entry, so both show /3.
TEST_F(MonitorPaneSetTest, EachMonitorShowsItsEntryOrTheNextThatCanBeShownOrTheInstalledPicture)
{
    struct Case {
        const char* what;
        std::vector<const char*> loadable;
        std::vector<std::string> shown;
    } cases[] = {
        {"every entry loads: monitor k shows entry k", {"/0", "/1", "/2", "/3"}, {"/1", "/2", "/3"}},
        {"a failed entry gives way to the next", {"/0", "/1", "/3"}, {"/1", "/3", "/3"}},
        {"none loads: the installed picture", {"/installed"}, {"/installed", "/installed", "/installed"}},
        {"not even that: nothing", {}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.pictures.clear();
        for (const char* p : c.loadable)
            host.pictures[p] = PictureSize{200, 100};
        // Otherwise failures from the case before would rule out entries that this one can load.
        failed.clear();
        host.removeMonitors();
        for (int m = 0; m < 3; ++m)
            host.addMonitor(800, 600);
        MonitorPaneSet set = makeSet();
        EXPECT_EQ(set.size(), 0u) << "no panes before EveryMonitor is on";
        set.start(fit);
        EXPECT_TRUE(host.panesWanted);
        EXPECT_EQ(shown(set), c.shown);
        // The set does not advance the list itself; entries are counted from the current place,
        // which this fixture never moves.
        set.changePictures(fit);
        EXPECT_EQ(shown(set), c.shown) << "a change shows the same entries again when the order has not moved";
    }
}

TEST_F(MonitorPaneSetTest, APaneThatStaysFollowsItsMonitorAndANewOneIsFilled)
{
    pictures({"/0", "/1", "/2", "/3"});
    FakePaneHost& first = host.addMonitor(800, 600);
    MonitorPaneSet set = makeSet();
    set.start(fit);
    host.calls.clear();
    // The same monitor grows wider, so its picture only has to move: (1000 - 200) / 2 = 400 across
    // and (600 - 100) / 2 = 250 down.
    first.screenW = 1000;
    host.addMonitor(640, 480);
    set.sync(fit);
    EXPECT_THAT(callsOf("pane1"), ElementsAre("place 400 250 200x100")) << "centred again, not loaded again";
    EXPECT_THAT(callsOf("pane2"), ElementsAre("load /2", "place 220 190 200x100"));
    EXPECT_EQ(&set.pane(0).host(), &first);
    host.calls.clear();
    set.sync(fit);
    EXPECT_THAT(host.calls, IsEmpty()) << "nothing to do when nothing changed";
}

// Panes are told apart by identity, not by count: one monitor going and another coming leaves two,
// yet one pane must be released and one filled.
TEST_F(MonitorPaneSetTest, APaneIsReleasedOnceItsMonitorWentAndNoSoonerAndNewPanesAreNeverTakenForOldOnes)
{
    MonitorPaneSet set = startedOnTwoMonitors();
    // The ids are copied now because removing a monitor shifts the later panes down in the host's
    // list.
    const PaneId firstId = host.panes[0]->id;
    const PaneId secondId = host.panes[1]->id;

    // Gone while the set still draws on it: kept until the next sync.
    host.removeMonitor(0);
    set.frames();
    EXPECT_THAT(host.released, IsEmpty());
    // Another comes before the set hears of either change; it is new, not
    // the first one back.
    host.addMonitor(800, 600);
    host.calls.clear();
    set.sync(fit);
    EXPECT_THAT(host.released, ElementsAre(firstId));
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(&set.pane(0).host(), host.panes[0].get());
    EXPECT_NE(host.panes[1]->id, firstId);
    // The monitor that stayed is now the first, so the newcomer is the second and takes /2.
    EXPECT_THAT(callsOf("pane3"), ElementsAre("load /2", "place 300 250 200x100"));
    set.frames();
    set.sync(fit);
    EXPECT_THAT(host.released, ElementsAre(firstId)) << "released twice";

    // A pane the set never held is released as well.
    host.addMonitor(800, 600);
    // The monitor just added goes before any sync, so the set never had its pane. Taking index 2
    // first leaves index 0 on the second of the original monitors.
    host.removeMonitor(2);
    host.removeMonitor(0);
    set.sync(fit);
    // The fourth monitor added has id 4; its pane is released after the one the set held.
    EXPECT_THAT(host.released, ElementsAre(firstId, secondId, 4u));
    EXPECT_THAT(host.wrongReleases, IsEmpty());
    EXPECT_THAT(host.gone, IsEmpty());
    EXPECT_EQ(set.size(), 1u);
}

// Pane 1 shows /1 and will show /2 once the list moves on by one, so /2 is what it is told to
// prepare.
TEST_F(MonitorPaneSetTest, EachPaneIsToldTheEntryAfterItsNextChangeUnlessItFailedBefore)
{
    MonitorPaneSet set = startedOnTwoMonitors();
    host.calls.clear();
    set.hintChanges(fit);
    EXPECT_THAT(host.calls, ElementsAre("pane1 prepare /2", "pane2 prepare /3"));
    // Pane 2 now gets no hint, rather than one for the entry after /3.
    failed.insert("/3");
    host.calls.clear();
    set.hintChanges(fit);
    EXPECT_THAT(host.calls, ElementsAre("pane1 prepare /2"));
}

} // namespace
} // namespace quillmere
