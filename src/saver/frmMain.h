// The full-screen saver window's logic: the load sequence, the six timers,
// the hit-testing of pointer input and what ending the saver does (the exit
// rules themselves are InputRules' and MouseExit's), picture cycling and the
// picture set-up. Owns the window's state (where Pic and the date strip
// lie, which timers run) and the ripple engine; reaches the window only
// through SaverHost and the music only through MidiPlaylist. No toolkit here.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "music/MidiPlaylist.h"
#include "base/Clock.h"
#include "base/LocaleNames.h"
#include "overlay/Caption.h"
#include "base/PixelRect.h"
#include "saver/DisplaySleep.h"
#include "saver/InputRules.h"
#include "saver/SaverHost.h"
#include "saver/MonitorPane.h"
#include "saver/MonitorPaneSet.h"
#include "base/FitRule.h"
#include "saver/PictureOrder.h"
#include "saver/MouseExit.h"
#include "saver/RippleEngine.h"
#include "saver/SaverTimers.h"
#include "settings/DataFolder.h"
#include "settings/PictureList.h"
#include "settings/Settings.h"

namespace quillmere {

class frmMain {
public:
    struct Services {
        SaverHost& host;
        Settings& settings;
        const DataFolder& folder;
        MidiPlaylist& music;
        const Clock& clock;
        const LocaleNames& locale;
        // Hosted in another program's window (a preview, XScreenSaver's
        // window, an embedding): input there belongs to the host, and none
        // of it ends or steers the saver.
        bool hosted = false;
        // Fixes the shuffled order of the pictures; without it each run
        // draws its own from the system's entropy.
        std::optional<std::uint64_t> orderSeed = std::nullopt;
    };

    // How many Timer4 ticks ahead of its change a picture is named to the
    // host: one second is too little for a screen-sized photo on a busy
    // machine, and a picture read early is held that much longer.
    static constexpr std::int16_t kHintTicks = 2;
    // The shortest time between two event points passed on to the host.
    static constexpr std::int64_t kYieldGapNs = 1'000'000;

    // `seed` fixes the drop generator; every run uses the same one unless a
    // test asks otherwise.
    explicit frmMain(Services services);
    frmMain(Services services, std::uint64_t seed);

    // Entry 0 of the list, if any: the picture the load shows first unless
    // the pictures are shuffled. A host may start decoding it before it has
    // made anything (or its settings are read).
    static std::optional<std::string> firstPicture(const DataFolder& folder);
    // Names the picture the load will really show first, fitted as it will
    // be, to the host's preparePicture, so it can decode while the window is
    // made. Reads the picture settings (never written by the first run).
    void prepareFirstPicture();
    void Form_Load();

    // The window is on the screen: the timers that are on start. `pointer`
    // is where the pointer is then, if the window system says.
    void windowShown(std::optional<PointerPosition> pointer = std::nullopt);
    // A native timer's tick; runs its handler by the timer table's rules.
    void timerTick(SaverTimer timer);
    bool timerEnabled(SaverTimer timer) const { return m_timers.enabled(timer); }
    // Where a face reports whether its outputs are lit.
    DisplaySleep& displaySleep() { return m_sleep; }

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void TimerMIDI_Timer();
    void TimerCal_Timer();

    // Every pointer event of the saver window and its covers: finds the area
    // it lands on, and runs the handlers below that the window's elements
    // would get for it (PointerRules says which).
    void pointer(const PointerEvent& event);
    SaverArea areaAt(PointerWindow window, PointerPosition at) const;

    // Mouse and key input by element and event (a hosted saver takes none
    // of it).
    void Form_MouseMove() { countMouseEvent(MouseKind::BackgroundMove); }
    void Pic_MouseMove() { countMouseEvent(MouseKind::PicMove); }
    void Pic_MouseDown() { countMouseEvent(MouseKind::PicPress); }
    void Form_Click();
    void Form_DblClick();
    void Form_MouseUp();
    // A character key at Pic, by its character code.
    void Pic_KeyPress(int KeyAscii);

    void ChangePic();
    void CloseDown();

    // The monitors changed (added, removed, moved or resized): the host has
    // made its window match the primary monitor and its panes match the
    // others. Pic and the date strip are placed again, and with EveryMonitor
    // each new monitor shows its entry.
    void screenChanged();
    // The entry monitor k shows, k places ahead of the primary's current one
    // in the order the list is shown (k = 0 is the primary's own). After the
    // next change monitor k shows entryAhead(k + 1).
    std::int16_t entryAhead(int k) const;
    // EveryMonitor's panes, one per monitor beside the primary, in order.
    std::size_t paneCount() const { return m_panes.size(); }
    const MonitorPane& pane(std::size_t i) const { return m_panes.pane(i); }

    // State, for the window and for tests.
    bool ended() const { return m_ended; }
    bool hosted() const { return m_hosted; }
    const RippleEngine& engine() const { return m_primary.engine(); }
    const SaverPictureList& pictureList() const { return m_list; }
    std::int16_t currentIndex() const { return m_list.current; }
    std::int16_t NextPic() const { return static_cast<std::int16_t>(m_order.nextPic()); }
    const PictureOrder& order() const { return m_order; }
    // How pictures are fitted to the screen now.
    FitRule fitRule() const;
    std::int16_t DelayCount() const { return m_delayCount; }
    std::int16_t Delay() const { return m_delay; }
    std::int16_t MouseSen() const { return m_mouseExit.MouseSen(); }
    std::int16_t MouseCount() const { return m_mouseExit.MouseCount(); }
    std::int32_t FirstMoveTime(MouseKind kind) const { return m_mouseExit.FirstMoveTime(kind); }
    std::int32_t SecondsUp() const { return m_secondsUp; }
    bool MouseArmed() const { return m_mouseExit.armed(); }
    std::int16_t Calendar() const { return m_calendar; }
    std::int32_t ScreenW() const { return m_primary.screenW(); }
    std::int32_t ScreenH() const { return m_primary.screenH(); }
    const PixelRect& picRect() const { return m_primary.picRect(); }
    // The date strip, where it would be; it is shown while Calendar is 1.
    const PixelRect& dateStripRect() const { return m_dateStrip; }
    // The path whose picture is on the screen now ("" when none could be shown).
    const std::string& shownPath() const { return m_primary.shownPath(); }

private:
    // Whether input may act now: not hosted, not ended.
    bool takesInput() const { return !m_hosted && !m_ended; }
    void countMouseEvent(MouseKind kind);
    // The engine's event point, passed on at most once per kYieldGapNs.
    void yieldToHost();
    void chooseNextEntry();
    // Tells the host which picture the timer will change to next when that
    // change is kHintTicks ticks away (or fewer: at once after a change).
    void hintNextChange();
    // Load, size, centre and rebuild for one file; false (nothing changed)
    // when the file cannot be shown.
    bool setUpPicture(const std::string& path);
    // The one skip rule, on every monitor: of the entries entryAt(0),
    // entryAt(1), ... the first that `show` shows; one that fails is passed
    // over and never tried again. How many steps on the shown one lay, or
    // nothing when none could be shown in usableTries() steps.
    std::optional<int> showFirstUsable(const std::function<int(int)>& entryAt,
                                       const std::function<bool(const std::string&)>& show);
    // Any two rounds' worth of steps pass every entry, shuffled or not.
    int usableTries() const { return 2 * (m_list.LastPicIndex + 1); }
    // The picture settings and the order they give the list read at load.
    void readPictureSettings();
    PictureOrder makeOrder(int count) const;
    void refreshDateLine();
    // The pane's caption, for the picture it shows now and where its strip
    // goes on its monitor now.
    void showCaption(MonitorPane& pane);
    void syncMusicTimer();
    // EveryMonitor: reads the key, asks the host for panes and fills them.
    void startMonitorPanes();
    // The list, the order and the skip rule, as the panes see them.
    MonitorPaneSet::Entries paneEntries();
    PictureFit pictureFit() const { return PictureFit{m_fitLarge, m_fitSmall, m_blurFill}; }

    SaverHost& m_host;
    Settings& m_settings;
    const DataFolder& m_folder;
    MidiPlaylist& m_music;
    const Clock& m_clock;
    const LocaleNames& m_locale;
    // The primary monitor's picture and drops, shown as every pane's is.
    MonitorPane m_primary;
    SaverTimerTable m_timers;
    DisplaySleep m_sleep{m_timers};

    SaverPictureList m_list;
    // Entries that failed to load once; a change skips them without retrying.
    std::vector<bool> m_unusable;

    std::int32_t m_secondsUp = 0;
    MouseExit m_mouseExit;
    PixelRect m_dateStrip;
    bool m_dateStripShown = false;
    PointerRules m_pointerRules;

    PictureOrder m_order;
    std::uint64_t m_orderSeed = 0;
    bool m_shuffle = false;
    std::int16_t m_delayCount = 0;
    std::int16_t m_delay = 0;
    std::int16_t m_calendar = 0;
    CaptionShows m_caption = CaptionShows::Nothing;
    bool m_fitLarge = false; // scale pictures larger than the screen down to fit
    bool m_fitSmall = false; // enlarge pictures smaller than the screen to fit
    bool m_blurFill = false; // the picture, blurred, around one that leaves room
    bool m_ended = false;
    bool m_hosted = false;
    std::int64_t m_lastYieldNs = 0;
    bool m_yielded = false;

    // EveryMonitor's panes, on the monitors beside the primary.
    MonitorPaneSet m_panes;
};

} // namespace quillmere
