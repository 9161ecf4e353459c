#include "saver/frmMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "SaverFixture.h"
#include "settings/SettingsKeys.h"

namespace quillmere {
namespace {

using ::testing::ElementsAre;

class FrmMainTest : public SaverFixture {};

// Everything the load does that the outside can see, in its order: settings
// reads and writes, and the window calls.
TEST_F(FrmMainTest, LoadRunsItsStepsInOrder)
{
    settingsAfterFirstRun({{"BG", "2"}, {"Calendar", "1"}, {"Delay", "5"}, {"MouseSen", "3"}, {"SoundOff", "0"}});
    pictures({"/pics/only.jpg"});
    host.screenW = 1024;
    host.screenH = 768;
    load();

    std::vector<std::string> expected = {"read SetReg", "read BG", "bg buttonface",
                                         "read Delay", "read MouseSen", "read Music"};
    for (int n = 1; n <= 10; ++n)
        expected.push_back("read MIDI" + std::to_string(n));
    for (const char* c : {"read Calendar", "date top 708", "date text Tuesday, Feb 25 2003 --- 3:04:05 PM",
                          "date shown", "read SoundOff", "load /pics/only.jpg", "place 412 334 200x100",
                          "cursor hidden",
                          // Nothing fires during the load; the timers that are on start once shown.
                          "start Timer1 10", "start Timer2 1000", "start Timer3 1000", "start TimerMIDI 1000",
                          "start TimerCal 1000"})
        expected.push_back(c);
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(player.calls.front(), "hide");

    // The picture is on the screen without drops, and the load left the
    // engine's limit and drop list reset.
    const auto& s = *saver;
    EXPECT_EQ(s.engine().width(), 200);
    EXPECT_EQ(s.engine().height(), 100);
    EXPECT_EQ(s.engine().Drops().size(), 1u);
    EXPECT_EQ(s.engine().MaxRadius(), 50);
    EXPECT_EQ(host.picture.screen, host.picture.picture);
    EXPECT_EQ(s.Delay(), 5);
    EXPECT_EQ(s.MouseSen(), 3);
    EXPECT_EQ(s.NextPic(), 1);
    EXPECT_EQ(s.ScreenW(), 1024);
    EXPECT_EQ(s.ScreenH(), 768);
}

TEST_F(FrmMainTest, FirstRunWritesDefaultsBeforeAnyOtherRead)
{
    pictures({});
    load();
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "write MIDI1=1");
    const auto setReg = std::find(host.calls.begin(), host.calls.end(), "write SetReg=2");
    ASSERT_NE(setReg, host.calls.end());
    // The list comes next (one entry: no cycling), then the background.
    EXPECT_EQ(*(setReg + 1), "read BG");
    EXPECT_FALSE(saver->timerEnabled(SaverTimer::Timer4));
    // First-run values: black, no date line, one picture (default.jpg) so no cycling.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "bg black"), host.calls.end());
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(), [](auto& c) { return c.rfind("date", 0) == 0; }), 0);
    EXPECT_FALSE(host.timers[SaverTimer::TimerCal]);
    EXPECT_FALSE(host.timers[SaverTimer::Timer4]);
    EXPECT_THAT(loads(), ElementsAre(defaultJpg()));
}

TEST_F(FrmMainTest, BackgroundAndDateLineFollowTheirSettings)
{
    struct Case {
        const char* bg;
        const char* calendar;
        const char* expectBg; // nullptr: no colour call, the window stays black
        bool dateShown;
    };
    for (const Case& c : {Case{"0", "1", "bg white", true}, Case{"1", "0", "bg black", false},
                          Case{"2", "2", "bg buttonface", false}, Case{"7", "-1", nullptr, false},
                          Case{"x", "1", "bg black", true}}) {
        SCOPED_TRACE(std::string("BG=") + c.bg + " Calendar=" + c.calendar);
        host.calls.clear();
        host.timers.clear();
        settingsAfterFirstRun({{"BG", c.bg}, {"Calendar", c.calendar}});
        pictures({"/a.png"});
        load();
        const auto has = [&](const std::string& s) { return std::find(host.calls.begin(), host.calls.end(), s) != host.calls.end(); };
        EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(), [](auto& s) { return s.rfind("bg ", 0) == 0; }),
                  c.expectBg ? 1 : 0);
        if (c.expectBg) {
            EXPECT_TRUE(has(c.expectBg));
        }
        EXPECT_EQ(has("date shown"), c.dateShown);
        EXPECT_EQ(host.timers[SaverTimer::TimerCal], c.dateShown);
    }
}

TEST_F(FrmMainTest, CalendarAbsentAfterFirstRunShowsTheLineAndTicksRefreshIt)
{
    settingsAfterFirstRun();
    store.values.erase("Calendar");
    pictures({"/a.png"});
    auto& s = load();
    EXPECT_EQ(host.dateText, "Tuesday, Feb 25 2003 --- 3:04:05 PM");
    clock.time = LocalDateTime{2003, 2, 26, 3, 0, 0, 1, 0};
    s.TimerCal_Timer();
    EXPECT_EQ(host.dateText, "Wednesday, Feb 26 2003 --- 12:00:01 AM");
}

TEST_F(FrmMainTest, StartUpTimerResetsDropsAtSecondTickAndArmsMouseAtFourth)
{
    settingsAfterFirstRun({{"MouseSen", "1"}});
    pictures({"/a.png"});
    auto& s = load();
    for (int i = 0; i < 5; ++i) s.Timer1_Timer();
    EXPECT_GT(s.engine().Drops().size(), 1u);

    s.Timer2_Timer();
    EXPECT_GT(s.engine().Drops().size(), 1u);
    s.Timer2_Timer();
    EXPECT_EQ(s.engine().Drops().size(), 1u);
    EXPECT_EQ(host.picture.screen, host.picture.picture); // the untouched picture

    s.Timer2_Timer();
    s.Pic_MouseMove();
    s.Form_MouseMove();
    s.Pic_MouseDown();
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.MouseCount(), 0);
    s.Timer2_Timer();
    EXPECT_TRUE(s.MouseArmed());
    s.Pic_MouseMove();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(host.endCount, 1);
}

// One counted mouse event: the time of day it happens at and its kind.
struct Move {
    double time;
    MouseKind kind = MouseKind::BackgroundMove;
};

struct ExitCase {
    const char* name;
    int mouseSen;
    std::vector<Move> moves;
    int endsAt;              // index of the move that ends the saver, -1: none does
    int countAfter = 0;      // MouseCount after the last move (when none ended it)
    int firstAfter = 0;      // FirstMoveTime of the background kind after the last move
};

TEST_F(FrmMainTest, CountedMouseEventsEndTheSaverByTheRules)
{
    const MouseKind bg = MouseKind::BackgroundMove, pic = MouseKind::PicMove, press = MouseKind::PicPress;
    const std::vector<ExitCase> cases = {
        {"sensitivity 1 ends on the first event", 1, {{100}}, 0},
        {"four events within 10 s end at 4", 4, {{100}, {101}, {105}, {109}}, 3},
        {"a fourth event after a pause still counts", 4, {{100}, {101}, {102}, {130}}, 3},
        {"a pause restarts the window after counting", 5, {{100.5}, {101}, {102}, {115}}, -1, 0, 0},
        {"the next event opens a new window", 5, {{100.5}, {101}, {102}, {115}, {116.5}}, -1, 1, 116},
        {"halves round to even", 5, {{101.5}}, -1, 1, 102},
        {"kinds share the count, not the window", 4, {{100, bg}, {105, pic}, {111, bg}, {112, press}}, -1, 1, 0},
        {"each kind ends on the shared count", 3, {{100, bg}, {101, pic}, {102, press}}, 2},
        {"sensitivity 0 never ends", 0, std::vector<Move>(40, Move{100}), -1, 40, 100},
        {"negative sensitivity never ends", -2, std::vector<Move>(5, Move{100}), -1, 5, 100},
        // Past midnight the time of day is small again, so the window opened
        // before midnight does not expire and the count keeps growing.
        {"a window opened before midnight does not expire after it", 5, {{86395}, {20}, {30}, {40}, {50}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.endCount = 0;
        settingsAfterFirstRun({{"MouseSen", std::to_string(c.mouseSen)}});
        pictures({"/a.png"});
        auto& s = load();
        for (int i = 0; i < 4; ++i) s.Timer2_Timer();
        int endedAt = -1;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            clock.setTimeOfDay(c.moves[i].time);
            switch (c.moves[i].kind) {
            case MouseKind::BackgroundMove: s.Form_MouseMove(); break;
            case MouseKind::PicMove: s.Pic_MouseMove(); break;
            case MouseKind::PicPress: s.Pic_MouseDown(); break;
            }
            if (s.ended() && endedAt < 0) endedAt = static_cast<int>(i);
        }
        EXPECT_EQ(endedAt, c.endsAt);
        EXPECT_EQ(host.endCount, c.endsAt >= 0 ? 1 : 0);
        if (c.endsAt < 0) {
            EXPECT_EQ(s.MouseCount(), c.countAfter);
            EXPECT_EQ(s.FirstMoveTime(MouseKind::BackgroundMove), c.firstAfter);
        }
    }
}

TEST_F(FrmMainTest, ClicksAndReleaseOnTheBackgroundEndAtOnce)
{
    using Handler = void (frmMain::*)();
    for (Handler h : {&frmMain::Form_Click, &frmMain::Form_DblClick, &frmMain::Form_MouseUp}) {
        host.calls.clear();
        host.endCount = 0;
        settingsAfterFirstRun({{"MouseSen", "20"}});
        pictures({"/a.png"});
        auto& s = load();
        host.calls.clear();
        (s.*h)(); // before the mouse is armed
        EXPECT_EQ(host.endCount, 1);
        EXPECT_EQ(host.calls.back(), "end");
        const auto shown = std::count(host.calls.begin(), host.calls.end(), "cursor shown");
        EXPECT_EQ(shown, h == &frmMain::Form_MouseUp ? 2 : 1);
    }
}

TEST_F(FrmMainTest, CharacterKeysEndTheSaverExceptItsOwn)
{
    for (int key : {int(' '), int('n'), int('q'), int('s')}) {
        SCOPED_TRACE(key);
        settingsAfterFirstRun();
        pictures({"/a.png", "/b.png"});
        auto& s = load();
        s.Pic_KeyPress(key);
        EXPECT_FALSE(s.ended());
    }
    for (int key : {int('N'), int('Q'), int('S'), int('x'), 13, 27, int('1')}) {
        SCOPED_TRACE(key);
        host.endCount = 0;
        player.calls.clear();
        settingsAfterFirstRun();
        pictures({"/a.png"});
        auto& s = load();
        host.calls.clear();
        s.Pic_KeyPress(key);
        EXPECT_TRUE(s.ended());
        EXPECT_EQ(host.endCount, 1);
        ASSERT_FALSE(player.calls.empty());
        EXPECT_EQ(player.calls.back(), "stop");
        // Once ended, nothing else runs.
        s.Pic_KeyPress('x');
        s.Timer1_Timer();
        s.Timer4_Timer();
        EXPECT_EQ(host.endCount, 1);
    }
}

// Hosted in another program's window, no input ends or steers the saver,
// armed or not, however sensitive.
TEST_F(FrmMainTest, AHostedSaverTakesNoInput)
{
    hosted = true;
    settingsAfterFirstRun({{"MouseSen", "1"}, {"Delay", "5"}});
    pictures({"/a.png", "/b.png"});
    auto& s = load();
    for (int i = 0; i < 4; ++i) s.Timer2_Timer();
    ASSERT_TRUE(s.MouseArmed());
    host.calls.clear();
    player.calls.clear();
    s.Form_MouseMove();
    s.Pic_MouseMove();
    s.Pic_MouseDown();
    s.Form_Click();
    s.Form_DblClick();
    s.Form_MouseUp();
    for (int key : {int(' '), int('n'), int('q'), int('s'), int('x'), 27})
        s.Pic_KeyPress(key);
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.MouseCount(), 0);
    EXPECT_EQ(s.shownPath(), "/a.png");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(player.calls.empty());
    // Its timers still run it.
    for (int i = 0; i < 5; ++i) s.Timer4_Timer();
    EXPECT_EQ(s.shownPath(), "/b.png");
}

// The picture named ahead is the one the load then shows, fitted as it
// will be: entry 0 in order, a random one shuffled.
TEST_F(FrmMainTest, TheFirstPictureIsNamedBeforeTheLoad)
{
    const std::vector<std::string> list = {"/0.png", "/1.png", "/2.png", "/3.png", "/4.png", "/5.png"};
    struct Case {
        const char* shuffle;
        const char* fitSmall;
        std::uint64_t seed;
        const char* blurFill = "0"; // the fill is made with the first decode too
    } cases[] = {{"0", "0", 1}, {"1", "1", 1, "1"}, {"1", "0", 2}, {"1", "0", 3, "7"}};
    std::set<std::string> firsts;
    for (const auto& c : cases) {
        settingsAfterFirstRun({{"Shuffle", c.shuffle}, {"FitSmall", c.fitSmall}, {"BlurFill", c.blurFill}});
        pictures(list);
        orderSeed = c.seed;
        saver = std::make_unique<frmMain>(frmMain::Services{host, settings, folder, music, clock, locale, false, orderSeed});
        host.calls.clear();
        saver->prepareFirstPicture();
        std::vector<std::string> prepared;
        for (const auto& call : host.calls)
            if (call.rfind("prepare ", 0) == 0) prepared.push_back(call.substr(8));
        ASSERT_EQ(prepared.size(), 1u) << c.shuffle << c.seed;
        EXPECT_EQ(host.preparedFit, (FitRule{false, *c.fitSmall == '1', host.screenW, host.screenH,
                                             std::string(c.blurFill) == "1"}));
        load();
        EXPECT_EQ(loads().front(), prepared.front()) << c.shuffle << c.seed;
        if (*c.shuffle == '0') {
            EXPECT_EQ(prepared.front(), "/0.png");
        } else {
            firsts.insert(prepared.front());
        }
    }
    EXPECT_GT(firsts.size(), 1u) << "the first picture is not random";
}

TEST_F(FrmMainTest, MusicKeysReachThePlaylist)
{
    settingsAfterFirstRun();
    pictures({"/a.png"});
    auto& s = load();
    s.TimerMIDI_Timer();
    ASSERT_TRUE(player.playing);
    s.Pic_KeyPress('q');
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(music.MidiOn(1), 0);
    s.Pic_KeyPress('s');
    EXPECT_TRUE(player.playing);
}

TEST_F(FrmMainTest, PicturesCycleAfterEachFullDelay)
{
    settingsAfterFirstRun({{"Delay", "5"}});
    pictures({"/0.jpg", "/1.jpg", "/2.jpg"});
    auto& s = load();
    EXPECT_TRUE(host.timers[SaverTimer::Timer4]);
    std::vector<std::string> shown;
    std::vector<int> namedAt; // the ticks at which the next picture was named
    for (int tick = 1; tick <= 15; ++tick) {
        const auto before = host.calls.size();
        s.Timer4_Timer();
        shown.push_back(s.shownPath());
        if (std::any_of(host.calls.begin() + static_cast<long>(before), host.calls.end(),
                        [](const std::string& c) { return c.rfind("prepare ", 0) == 0; }))
            namedAt.push_back(tick);
    }
    // Two ticks ahead of each change.
    EXPECT_THAT(namedAt, ElementsAre(3, 8, 13));
    EXPECT_EQ(shown[3], "/0.jpg");
    EXPECT_EQ(shown[4], "/1.jpg");
    EXPECT_EQ(shown[8], "/1.jpg");
    EXPECT_EQ(shown[9], "/2.jpg");
    EXPECT_EQ(shown[14], "/0.jpg");
    EXPECT_THAT(loads(), ElementsAre("/0.jpg", "/1.jpg", "/2.jpg", "/0.jpg"));
    EXPECT_EQ(s.DelayCount(), 0);
    // Each change is announced ahead, so the window can decode early.
    std::vector<std::string> changes;
    for (const auto& c : host.calls)
        if (c.rfind("prepare ", 0) == 0 || c.rfind("load ", 0) == 0) changes.push_back(c);
    EXPECT_THAT(changes, ElementsAre("load /0.jpg", "prepare /1.jpg", "load /1.jpg", "prepare /2.jpg", "load /2.jpg",
                                     "prepare /0.jpg", "load /0.jpg"));
}

TEST_F(FrmMainTest, SpaceAdvancesAndRestartsTheDelay)
{
    settingsAfterFirstRun({{"Delay", "5"}});
    pictures({"/0.jpg", "/1.jpg", "/2.jpg"});
    auto& s = load();
    for (int i = 0; i < 3; ++i) s.Timer4_Timer();
    s.Pic_KeyPress(' ');
    s.Pic_KeyPress(' ');
    EXPECT_EQ(s.shownPath(), "/2.jpg");
    EXPECT_EQ(s.DelayCount(), 0);
    for (int i = 0; i < 4; ++i) s.Timer4_Timer();
    EXPECT_EQ(s.shownPath(), "/2.jpg");
    s.Timer4_Timer();
    EXPECT_EQ(s.shownPath(), "/0.jpg");
}

// Shuffled, the timer and the space bar walk one order: the seed's order,
// with an entry that fails skipped within it (and passed over from then
// on), and every hint naming the picture its change really shows.
TEST_F(FrmMainTest, ShuffledChangesFollowTheOrderAndSkipWhatFails)
{
    settingsAfterFirstRun({{"Delay", "2"}, {"Shuffle", "1"}});
    const std::vector<std::string> list = {"/0.jpg", "/1.jpg", "/2.jpg", "/3.jpg", "/4.jpg"};
    pictures(list, {"/3.jpg"});
    orderSeed = 5;
    auto& s = load();
    std::vector<std::string> expected;
    const PictureOrder order(5, true, orderSeed);
    for (int k = 0; expected.size() < 12; ++k)
        if (list[static_cast<std::size_t>(order.peek(k))] != "/3.jpg")
            expected.push_back(list[static_cast<std::size_t>(order.peek(k))]);
    ASSERT_NE(std::vector<std::string>(expected.begin(), expected.begin() + 4),
              (std::vector<std::string>{"/0.jpg", "/1.jpg", "/2.jpg", "/4.jpg"}))
        << "pick a seed whose order is not the list's";

    std::vector<std::string> shown{s.shownPath()};
    for (int change = 1; change < 12; ++change) {
        if (change % 3 == 0) {
            s.Pic_KeyPress(' ');
        } else {
            s.Timer4_Timer();
            s.Timer4_Timer();
        }
        shown.push_back(s.shownPath());
    }
    EXPECT_EQ(shown, expected);
    // Each change the timer makes was named ahead; the entry that fails at
    // most once, before it failed.
    std::vector<std::string> prepared;
    for (const auto& c : host.calls) {
        if (c.rfind("prepare ", 0) == 0)
            prepared.push_back(c.substr(8));
    }
    EXPECT_LE(std::count(prepared.begin(), prepared.end(), "/3.jpg"), 1);
    for (int change = 2; change < 12; change += 3) { // a timer change after a timer change
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), shown[static_cast<std::size_t>(change)]), prepared.end())
            << change;
    }
    const auto loaded = loads();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "/3.jpg"), 1) << "a failed entry is tried once";
}

TEST_F(FrmMainTest, OneEntryNeverChanges)
{
    settingsAfterFirstRun({{"Delay", "1"}});
    pictures({"/only.jpg"});
    auto& s = load();
    EXPECT_FALSE(host.timers[SaverTimer::Timer4]);
    s.Pic_KeyPress(' ');
    s.Pic_KeyPress(' ');
    EXPECT_THAT(loads(), ElementsAre("/only.jpg"));
    EXPECT_EQ(s.currentIndex(), 0);
}

TEST_F(FrmMainTest, DelayOfZeroOrLessOnlyChangesOnSpace)
{
    for (const char* delay : {"0", "-3"}) {
        SCOPED_TRACE(delay);
        host.calls.clear();
        settingsAfterFirstRun({{"Delay", delay}});
        pictures({"/0.jpg", "/1.jpg"});
        auto& s = load();
        // Past the 16-bit range of the count: it stops at the top and still never matches.
        for (int i = 0; i < 40000; ++i) s.Timer4_Timer();
        EXPECT_EQ(s.shownPath(), "/0.jpg");
        EXPECT_EQ(s.DelayCount(), 32767);
        s.Pic_KeyPress(' ');
        EXPECT_EQ(s.shownPath(), "/1.jpg");
    }
}

TEST_F(FrmMainTest, PicturesThatCannotBeShownAreSkipped)
{
    settingsAfterFirstRun({{"Delay", "1"}});
    pictures({"/bad0.jpg", "/good1.jpg", "/bad2.jpg", "/good3.jpg"}, {"/bad0.jpg", "/bad2.jpg"});
    host.pictures[defaultJpg()] = PictureSize{300, 200};
    auto& s = load();
    EXPECT_EQ(s.shownPath(), defaultJpg());
    EXPECT_EQ(s.engine().width(), 300);

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        s.Timer4_Timer();
        shown.push_back(s.shownPath());
    }
    EXPECT_THAT(shown, ElementsAre("/good1.jpg", "/good3.jpg", "/good1.jpg", "/good3.jpg"));
    // A bad entry is tried once and then passed over without another load.
    const auto loaded = loads();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "/bad2.jpg"), 1);
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "/bad0.jpg"), 1);
    EXPECT_NE(std::find_if(host.calls.begin(), host.calls.end(),
                           [](auto& c) { return c.rfind("report Cannot show picture \"/bad2.jpg\"", 0) == 0; }),
              host.calls.end());
}

TEST_F(FrmMainTest, NothingLoadableLeavesAnEmptyPicAndKeepsRunning)
{
    settingsAfterFirstRun({{"Delay", "1"}});
    pictures({"/bad0.jpg", "/bad1.jpg"}, {"/bad0.jpg", "/bad1.jpg"});
    auto& s = load();
    EXPECT_EQ(s.shownPath(), "");
    EXPECT_EQ(s.engine().width(), 0);
    for (int i = 0; i < 30; ++i) s.Timer1_Timer();
    for (int i = 0; i < 5; ++i) s.Timer4_Timer();
    s.Pic_KeyPress(' ');
    // default.jpg once, each entry once, never again.
    EXPECT_EQ(loads().size(), 3u);
    EXPECT_FALSE(s.ended());
}

TEST_F(FrmMainTest, APictureTooLargeForTheBuffersIsNotShown)
{
    settingsAfterFirstRun({{"Delay", "1"}});
    pictures({"/a.jpg", "/huge.jpg"});
    host.pictures["/huge.jpg"] = PictureSize{70000, 70000};
    auto& s = load();
    s.Timer4_Timer();
    EXPECT_EQ(s.shownPath(), "/a.jpg");
    EXPECT_EQ(s.engine().width(), 200);
}

TEST_F(FrmMainTest, PicturesAreCentredWithHalfPixels)
{
    settingsAfterFirstRun();
    pictures({"/odd.png"});
    host.pictures["/odd.png"] = PictureSize{201, 1001};
    host.screenW = 1024;
    host.screenH = 768;
    load();
    // 411.5 and -116.5, each to its even neighbour.
    EXPECT_EQ(host.picLeft, 412);
    EXPECT_EQ(host.picTop, -116);
}

// Off (the default), a photo larger than the screen is cut off evenly on
// both sides; on, it is scaled down to fit, centred, and from then on the
// buffers and the rings are those of a picture of the fitted size.
TEST_F(FrmMainTest, FitLargeScalesALargePictureToTheScreenOnlyWhenOn)
{
    struct Case {
        const char* fitLarge;
        std::vector<std::string> setUp; // the calls that show the photo
        int width, height;
    } cases[] = {{"0", {"load /photo.jpg", "place -180 -260 1000x1000"}, 1000, 1000},
                 {"1", {"load /photo.jpg", "fit 480x480", "place 80 0 480x480"}, 480, 480}};
    auto pictureCalls = [this] {
        std::vector<std::string> out;
        for (const auto& c : host.calls)
            if (c.rfind("load", 0) == 0 || c.rfind("fit", 0) == 0 || c.rfind("place", 0) == 0)
                out.push_back(c);
        return out;
    };
    for (const auto& c : cases) {
        settingsAfterFirstRun({{"FitLarge", c.fitLarge}});
        pictures({"/photo.jpg", "/small.jpg"});
        host.pictures["/photo.jpg"] = PictureSize{1000, 1000};
        host.screenW = 640;
        host.screenH = 480;
        auto& s = load();
        EXPECT_EQ(pictureCalls(), c.setUp) << c.fitLarge;
        EXPECT_EQ(s.engine().width(), c.width);
        EXPECT_EQ(s.engine().height(), c.height);
        EXPECT_EQ(host.picture.screen, host.picture.picture);
        for (int i = 0; i < 30; ++i)
            s.Timer1_Timer();
        EXPECT_NE(host.picture.screen, host.picture.picture) << "no rings over the picture";
        // A picture that fits is never scaled.
        host.calls.clear();
        s.Pic_KeyPress(' ');
        EXPECT_EQ(pictureCalls(), (std::vector<std::string>{"load /small.jpg", "place 220 190 200x100"}));
        EXPECT_EQ(s.engine().width(), 200);
    }
}

// Input handled where a frame lets events run: a picture change mid-frame
// and an exit key mid-frame.
TEST_F(FrmMainTest, EventsInsideAFrameAreSafe)
{
    settingsAfterFirstRun({{"Delay", "1"}});
    pictures({"/a.jpg", "/b.jpg"});
    host.pictures["/b.jpg"] = PictureSize{40, 30};
    auto& s = load();
    for (int i = 0; i < 20; ++i) s.Timer1_Timer();
    int yields = 0;
    host.onProcessEvents = [&] {
        if (++yields == 3) s.Pic_KeyPress(' ');
        if (yields == 40) s.Pic_KeyPress('x');
    };
    for (int i = 0; i < 10 && !s.ended(); ++i) s.Timer1_Timer();
    EXPECT_EQ(s.shownPath(), "/b.jpg");
    EXPECT_EQ(s.engine().width(), 40);
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(host.endCount, 1);
}

// A frame's event points reach the host at most once a millisecond of the
// clock's steady time, counted from the start of the tick (the event loop
// ran just before it).
TEST_F(FrmMainTest, EventPointsReachTheHostAtMostOnceAMillisecond)
{
    settingsAfterFirstRun();
    pictures({"/a.jpg"});
    auto& s = load();
    int passed = 0;
    host.onProcessEvents = [&] { ++passed; };
    // Runs ten ticks; returns how many points they offered (one reading
    // each, after the tick's own reading at its start), tick by tick.
    auto tenTicks = [&] {
        std::vector<int> points;
        for (int i = 0; i < 10; ++i) {
            const int before = clock.steadyReads;
            s.Timer1_Timer();
            points.push_back(clock.steadyReads - before - 1);
        }
        return points;
    };
    // A millisecond between readings: every point passes.
    int offered = 0;
    for (int n : tenTicks()) offered += n;
    EXPECT_GE(passed, 30); // at least three points a frame
    EXPECT_EQ(passed, offered);
    // A quarter of one: every fourth point of a frame.
    clock.steadyStepNs = 250'000;
    passed = 0;
    int expected = 0;
    for (int n : tenTicks()) expected += n / 4;
    EXPECT_GT(expected, 0);
    EXPECT_EQ(passed, expected);
    // A frame shorter than a millisecond asks for no events at all.
    clock.steadyStepNs = 10'000;
    passed = 0;
    tenTicks();
    EXPECT_EQ(passed, 0);
}

} // namespace
} // namespace quillmere
