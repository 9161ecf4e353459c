// Pointer input as both frontends hand it over, decided by frmMain: the area
// each event lands on, whether it is the user's, and what it does then.
#include <gtest/gtest.h>

#include "SaverFixture.h"
#include "saver/SaverParts.h"

namespace quillmere {
namespace {

class SaverInputTest : public SaverFixture {};

// On a 1024 x 768 screen: a 200 x 100 picture at (412, 334), the date strip
// at (1, 708) 271 x 25, a cover beside the screen.
constexpr PointerPosition kBackground{10, 10};
constexpr PointerPosition kPic{500, 400};
constexpr PointerPosition kStrip{100, 720};
constexpr PointerPosition kStripOverPic{200, 720}; // where the strip would cover a tall picture
constexpr PointerPosition kCoverPoint{-600, 300};
constexpr PointerPosition kStart{5, 5}; // where the pointer is when the window shows

PointerEvent saverAt(PointerAction a, PointerPosition p) { return {a, PointerWindow::Saver, p}; }
PointerEvent coverAt(PointerAction a, PointerPosition p) { return {a, PointerWindow::Cover, p}; }

enum class Outcome { Ignored, Counted, Ended };

struct InputCase {
    const char* name;
    int seconds;  // start-up ticks before the input
    int mouseSen;
    std::vector<PointerEvent> events;
    Outcome outcome;
    MouseKind kind = MouseKind::BackgroundMove; // the kind counted, for Counted
    PictureSize picture{200, 100};
};

TEST_F(SaverInputTest, EveryAreaAndKindOfEventByTheExitRules)
{
    using A = PointerAction;
    const std::vector<InputCase> cases = {
        {"a move over the background before arming", 3, 1, {saverAt(A::Move, kBackground)}, Outcome::Ignored},
        {"a move over the background once armed", 4, 1, {saverAt(A::Move, kBackground)}, Outcome::Ended},
        {"a move over the background, counted", 4, 5, {saverAt(A::Move, kBackground)}, Outcome::Counted},
        {"a move over Pic, counted", 4, 5, {saverAt(A::Move, kPic)}, Outcome::Counted, MouseKind::PicMove},
        {"a press over Pic, counted", 4, 5, {saverAt(A::Press, kPic)}, Outcome::Counted, MouseKind::PicPress},
        {"a press over Pic before arming", 0, 1, {saverAt(A::Press, kPic)}, Outcome::Ignored},
        {"a click on Pic only counts", 4, 5, {saverAt(A::Press, kPic), saverAt(A::Release, kPic)}, Outcome::Counted,
         MouseKind::PicPress},
        {"a double click on Pic", 0, 1, {saverAt(A::DoubleClick, kPic), saverAt(A::Release, kPic)}, Outcome::Ignored},
        {"a press over the background", 0, 1, {saverAt(A::Press, kBackground)}, Outcome::Ignored},
        {"a click on the background at once", 0, 20, {saverAt(A::Press, kBackground), saverAt(A::Release, kBackground)},
         Outcome::Ended},
        {"a release without a press seen", 0, 20, {saverAt(A::Release, kBackground)}, Outcome::Ended},
        {"a double click on the background", 0, 20, {saverAt(A::DoubleClick, kBackground)}, Outcome::Ended},
        {"the date strip takes no move", 4, 1, {saverAt(A::Move, kStrip)}, Outcome::Ignored},
        {"the date strip takes no click",
         0,
         1,
         {saverAt(A::Press, kStrip), saverAt(A::Release, kStrip), saverAt(A::DoubleClick, kStrip)},
         Outcome::Ignored},
        {"a move over a cover once armed", 4, 1, {coverAt(A::Move, kCoverPoint)}, Outcome::Ended},
        {"a move over a cover before arming", 2, 1, {coverAt(A::Move, kCoverPoint)}, Outcome::Ignored},
        {"a press on a cover", 4, 5, {coverAt(A::Press, kCoverPoint)}, Outcome::Ignored},
        {"a click on a cover", 0, 20, {coverAt(A::Press, kCoverPoint), coverAt(A::Release, kCoverPoint)},
         Outcome::Ended},
        {"a double click on a cover", 0, 20, {coverAt(A::DoubleClick, kCoverPoint)}, Outcome::Ended},
        // Moves the user did not make: the pointer is where it was.
        {"a move to where the pointer was shown", 4, 1, {saverAt(A::Move, kStart)}, Outcome::Ignored},
        {"a move repeated where it already was", 4, 2, {saverAt(A::Move, kPic), saverAt(A::Move, kPic)},
         Outcome::Counted, MouseKind::PicMove},
        {"a move within the pixel it was on", 4, 1, {saverAt(A::Move, {5.75, 5.25})}, Outcome::Ignored},
        {"the same place seen from a cover's window", 4, 2,
         {coverAt(A::Move, kCoverPoint), saverAt(A::Move, kCoverPoint)}, Outcome::Counted},
        // The area a button went down on keeps the pointer until it comes up.
        {"pressed on Pic, released over the background", 0, 20,
         {saverAt(A::Press, kPic), saverAt(A::Release, kBackground)}, Outcome::Ignored},
        {"pressed on the strip, released over the background", 0, 20,
         {saverAt(A::Press, kStrip), saverAt(A::Release, kBackground)}, Outcome::Ignored},
        {"pressed on the background, released over Pic", 0, 20,
         {saverAt(A::Press, kBackground), saverAt(A::Release, kPic)}, Outcome::Ended},
        {"dragged from the strip over Pic", 4, 1, {saverAt(A::Press, kStrip), saverAt(A::Move, kPic)},
         Outcome::Ignored},
        {"the strip lies above Pic", 4, 1, {saverAt(A::Move, kStripOverPic)}, Outcome::Ignored,
         MouseKind::BackgroundMove, PictureSize{1000, 700}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.endCount = 0;
        settingsAfterFirstRun({{"MouseSen", std::to_string(c.mouseSen)}, {"Calendar", "1"}});
        pictures({"/a.png"});
        host.pictures["/a.png"] = c.picture;
        saver = std::make_unique<frmMain>(frmMain::Services{host, settings, folder, music, clock, locale});
        frmMain& s = *saver;
        s.Form_Load();
        s.windowShown(kStart);
        for (int i = 0; i < c.seconds; ++i)
            s.timerTick(SaverTimer::Timer2);
        host.calls.clear();
        for (const PointerEvent& e : c.events)
            s.pointer(e);
        switch (c.outcome) {
        case Outcome::Ignored:
            EXPECT_FALSE(s.ended());
            EXPECT_EQ(s.MouseCount(), 0);
            break;
        case Outcome::Counted:
            EXPECT_FALSE(s.ended());
            EXPECT_EQ(s.MouseCount(), 1);
            EXPECT_NE(s.FirstMoveTime(c.kind), 0);
            break;
        case Outcome::Ended:
            EXPECT_TRUE(s.ended());
            EXPECT_EQ(host.endCount, 1);
            EXPECT_EQ(host.calls.back(), "end");
            break;
        }
    }
}

TEST_F(SaverInputTest, AreasFollowThePictureAndTheStripAsTheyChange)
{
    settingsAfterFirstRun({{"Calendar", "0"}, {"Delay", "1"}});
    pictures({"/a.png", "/b.png"});
    host.pictures["/b.png"] = PictureSize{40, 30};
    host.dpi = 192; // the strip grows with the desktop's text
    auto& s = load();
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, kPic), SaverArea::Pic);
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, {412, 334}), SaverArea::Pic);
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, {612, 334}), SaverArea::Background); // one past the right edge
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, kStrip), SaverArea::Background);   // the line is off
    EXPECT_EQ(s.areaAt(PointerWindow::Cover, kPic), SaverArea::Cover);
    s.timerTick(SaverTimer::Timer4); // the 40 x 30 picture at (492, 369)
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, {491.5, 380}), SaverArea::Background);
    EXPECT_EQ(s.areaAt(PointerWindow::Saver, {492, 380}), SaverArea::Pic);

    settingsAfterFirstRun({{"Calendar", "1"}});
    auto& t = load();
    EXPECT_EQ(t.dateStripRect().width, 542);
    EXPECT_EQ(t.areaAt(PointerWindow::Saver, {540, 710}), SaverArea::DateStrip);
}

// A hosted saver still hit-tests, but nothing it is given acts.
TEST_F(SaverInputTest, AHostedSaverIgnoresEveryPointerEvent)
{
    hosted = true;
    settingsAfterFirstRun({{"MouseSen", "1"}});
    pictures({"/a.png"});
    auto& s = load();
    for (int i = 0; i < 4; ++i) s.timerTick(SaverTimer::Timer2);
    for (auto a : {PointerAction::Move, PointerAction::Press, PointerAction::Release, PointerAction::DoubleClick})
        s.pointer(saverAt(a, {static_cast<double>(static_cast<int>(a) * 7), 3}));
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.MouseCount(), 0);
}

// The timers' states live here for both frontends: nothing fires before the
// window shows, a stopped timer's late tick does nothing, and a timer is not
// entered again from inside its own handler while others are.
TEST_F(SaverInputTest, TimersRunByTheCoresTable)
{
    settingsAfterFirstRun({{"Delay", "1"}, {"SoundOff", "1"}});
    pictures({"/a.png"});
    saver = std::make_unique<frmMain>(frmMain::Services{host, settings, folder, music, clock, locale});
    frmMain& s = *saver;
    s.Form_Load();
    s.timerTick(SaverTimer::Timer2);
    EXPECT_EQ(s.SecondsUp(), 0);
    EXPECT_TRUE(host.timers.empty());
    s.windowShown();
    EXPECT_FALSE(host.timers.count(SaverTimer::Timer4)); // one picture: never started
    s.timerTick(SaverTimer::Timer4);
    EXPECT_EQ(s.DelayCount(), 0);
    s.timerTick(SaverTimer::Timer2);
    EXPECT_EQ(s.SecondsUp(), 1);

    int depth = 0, nested = 0;
    host.onProcessEvents = [&] {
        if (++depth > 1) ++nested;
        s.timerTick(SaverTimer::Timer1);
        s.timerTick(SaverTimer::Timer2);
        --depth;
    };
    s.timerTick(SaverTimer::Timer1);
    EXPECT_EQ(nested, 0);
    EXPECT_GT(s.SecondsUp(), 1);

    // Switched while shown, a timer's native one stops and starts: the
    // music timer, at the sound-off minute and again on "s".
    host.onProcessEvents = nullptr;
    host.calls.clear();
    for (int i = 0; i < 60; ++i) s.timerTick(SaverTimer::Timer3);
    s.Pic_KeyPress('s');
    std::vector<std::string> switched;
    for (const auto& c : host.calls)
        if (c.rfind("st", 0) == 0) switched.push_back(c);
    EXPECT_EQ(switched, (std::vector<std::string>{"stop TimerMIDI", "start TimerMIDI 1000"}));
}

// One composition for every frontend: the objects are wired to the services
// given, and a platform without music gets a silent player.
TEST_F(SaverInputTest, ThePartsAreBuiltFromThePlatformsServices)
{
    auto ownStore = std::make_unique<FakeSettingsStore>();
    Settings(*ownStore).SetRegistry();
    Settings(*ownStore).WriteSetting("MouseSen", "7");
    pictures({"/a.png"});
    auto ownClock = std::make_unique<FakeClock>();
    ownClock->time = clock.time;
    SaverParts parts(SaverPlatform{host, std::move(ownStore), folder, nullptr, std::move(ownClock),
                                   std::make_unique<FakeLocaleNames>()});
    parts.main().Form_Load();
    EXPECT_EQ(parts.main().MouseSen(), 7);
    EXPECT_EQ(parts.main().shownPath(), "/a.png");
    parts.main().windowShown();
    parts.main().timerTick(SaverTimer::TimerMIDI); // plays nothing, and fails nothing
    EXPECT_FALSE(parts.main().ended());
}

} // namespace
} // namespace quillmere
