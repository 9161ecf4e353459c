#include "saver/frmMain.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "overlay/DateLine.h"
#include "settings/SettingsKeys.h"

namespace quillmere {

namespace {

constexpr std::int32_t kSecondsUpLimit = 2147483646;

// A seed no two runs share: the system's entropy, with the time mixed in
// where a library's random_device is weak.
std::uint64_t freshSeed()
{
    std::random_device device;
    const auto time = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ (time * 0x9E3779B97F4A7C15ULL);
}

} // namespace

frmMain::frmMain(Services s) : frmMain(s, 0x5175696c6cULL) {}

frmMain::frmMain(Services s, std::uint64_t seed)
    : m_host(s.host), m_settings(s.settings), m_folder(s.folder), m_music(s.music), m_clock(s.clock),
      m_locale(s.locale), m_primary(s.host, seed, [this] { yieldToHost(); }), m_timers(s.host),
      m_orderSeed(s.orderSeed ? *s.orderSeed : freshSeed()), m_hosted(s.hosted),
      m_panes(s.host, seed, paneEntries())
{
}

MonitorPaneSet::Entries frmMain::paneEntries()
{
    // The panes ask only once the load has read the list.
    return MonitorPaneSet::Entries{
        [this](int ahead, const std::function<bool(const std::string&)>& show) {
            return showFirstUsable([this, ahead](int t) { return static_cast<int>(entryAhead(ahead + t)); }, show)
                .has_value();
        },
        [this](int ahead) -> std::optional<std::string> {
            const auto i = static_cast<std::size_t>(entryAhead(ahead));
            if (m_unusable[i])
                return std::nullopt;
            return m_list.entries[i];
        },
        [this] { return m_folder.media("default.jpg"); },
        [this](MonitorPane& pane) { showCaption(pane); }};
}

void frmMain::yieldToHost()
{
    // Asking the event loop at every point of every frame costs more than
    // drawing the rings; once a millisecond keeps input and timers prompt.
    const std::int64_t now = m_clock.steadyNanoseconds();
    if (m_yielded && now - m_lastYieldNs < kYieldGapNs)
        return;
    m_yielded = true;
    m_lastYieldNs = now;
    m_host.processPendingEvents();
}

std::optional<std::string> frmMain::firstPicture(const DataFolder& folder)
{
    SaverPictureList list = setUpSaverPictureList(folder);
    if (list.entries.empty())
        return std::nullopt;
    return std::move(list.entries.front());
}

void frmMain::prepareFirstPicture()
{
    const SaverPictureList list = setUpSaverPictureList(m_folder);
    if (list.entries.empty())
        return;
    readPictureSettings();
    // The same seed gives the load the same first entry.
    const PictureOrder order = makeOrder(static_cast<int>(list.entries.size()));
    m_host.preparePicture(list.entries[static_cast<std::size_t>(order.current())], kMaxPicturePixels, fitRule());
}

void frmMain::readPictureSettings()
{
    m_fitLarge = m_settings.saverInt16(keys::FitLarge) == 1;
    m_fitSmall = m_settings.saverInt16(keys::FitSmall) == 1;
    m_blurFill = m_settings.saverInt16(keys::BlurFill) == 1;
    m_shuffle = m_settings.saverInt16(keys::Shuffle) == 1;
}

PictureOrder frmMain::makeOrder(int count) const
{
    return PictureOrder(count, m_shuffle, m_orderSeed);
}

FitRule frmMain::fitRule() const
{
    return pictureFit().on(m_host);
}

void frmMain::Form_Load()
{
    m_music.hidePlayer();
    // The data folder was resolved before the window was made; nothing to set here.
    m_settings.firstRunCheck();
    m_music.resetTrack();

    m_list = setUpSaverPictureList(m_folder);
    m_unusable.assign(m_list.entries.size(), false);
    if (!m_list.cycling)
        m_timers.setEnabled(SaverTimer::Timer4, false);

    switch (m_settings.saverInt16(keys::BG)) {
    case 0: m_host.setBackColor(BackColor::White); break;
    case 1: m_host.setBackColor(BackColor::Black); break;
    case 2: m_host.setBackColor(BackColor::ButtonFace); break;
    default: break; // the window stays black
    }

    m_delay = m_settings.saverInt16(keys::Delay);
    m_mouseExit.setSensitivity(m_settings.saverInt16(keys::MouseSen));
    m_music.readMusic();
    m_music.readMidiFlags();

    m_calendar = m_settings.saverInt16(keys::Calendar);
    if (m_calendar == 1) {
        const DateLinePixels strip = dateLinePixels(m_host.desktopDpi());
        m_dateStrip = PixelRect{strip.stripLeft, dateLineTop(m_host.screenHeight()), strip.stripWidth,
                                strip.stripHeight};
        m_host.setDateLineTop(m_dateStrip.top);
        // The line shows the time from the first moment rather than staying
        // empty for the first second.
        refreshDateLine();
        m_host.setDateLineVisible(true);
        m_dateStripShown = true;
        m_timers.setEnabled(SaverTimer::TimerCal, true);
    }

    m_music.readSoundOff();
    syncMusicTimer();
    readPictureSettings();
    m_caption = captionShows(m_settings.saverInt16(keys::Caption));
    m_order = makeOrder(static_cast<int>(m_list.entries.size()));
    m_list.current = static_cast<std::int16_t>(m_order.current());
    m_primary.engine().fillCircleTable();

    // A first entry that cannot be shown gives way to the installed picture;
    // the cycle still goes on from the entry after it.
    const auto first = static_cast<std::size_t>(m_list.current);
    if (!setUpPicture(m_list.entries[first])) {
        m_unusable[first] = true;
        const std::string fallback = m_folder.media("default.jpg");
        if (fallback == m_list.entries[first] || !setUpPicture(fallback)) {
            // Nothing can be shown: an empty Pic on the background colour.
            m_primary.showNothing();
            showCaption(m_primary);
        }
    }

    m_primary.engine().dropReset();
    m_host.setCursorVisible(false);
    startMonitorPanes();
    hintNextChange();
}

bool frmMain::setUpPicture(const std::string& path)
{
    const bool shown = showOn(m_host, m_primary, path, pictureFit());
    if (shown)
        showCaption(m_primary);
    return shown;
}

void frmMain::windowShown(std::optional<PointerPosition> pointer)
{
    if (pointer)
        m_pointerRules.shownAt(*pointer);
    m_timers.windowShown();
}

void frmMain::timerTick(SaverTimer timer)
{
    if (m_ended) return;
    m_timers.tick(timer, [&] {
        switch (timer) {
        case SaverTimer::Timer1: Timer1_Timer(); break;
        case SaverTimer::Timer2: Timer2_Timer(); break;
        case SaverTimer::Timer3: Timer3_Timer(); break;
        case SaverTimer::Timer4: Timer4_Timer(); break;
        case SaverTimer::TimerMIDI: TimerMIDI_Timer(); break;
        case SaverTimer::TimerCal: TimerCal_Timer(); break;
        }
    });
}

void frmMain::Timer1_Timer()
{
    if (m_ended) return;
    // The host's event loop has just run what was pending to deliver this
    // tick: inside the frame, events are asked for again only once the frame
    // itself has lasted kYieldGapNs, which most frames never do.
    m_yielded = true;
    m_lastYieldNs = m_clock.steadyNanoseconds();
    m_primary.engine().Timer1_Timer();
    // After the primary's frame, which may have let a monitor change through
    // or ended the saver.
    if (!m_ended)
        m_panes.frames();
}

void frmMain::Timer2_Timer()
{
    if (m_ended) return;
    ++m_secondsUp;
    if (m_secondsUp == 4)
        m_mouseExit.arm();
    if (m_secondsUp == 2) {
        m_primary.engine().dropReset();
        m_panes.dropReset();
    }
    if (m_secondsUp > kSecondsUpLimit)
        m_secondsUp = 0;
}

void frmMain::Timer3_Timer()
{
    if (m_ended) return;
    m_music.Timer3_Timer();
    syncMusicTimer();
}

void frmMain::TimerMIDI_Timer()
{
    if (m_ended || !m_music.timerMidiEnabled()) return;
    m_music.TimerMIDI_Timer();
    syncMusicTimer();
}

void frmMain::Timer4_Timer()
{
    if (m_ended) return;
    // With a delay of 0 or less the count never matches and would run past
    // the 16-bit range after nine hours; it stops at the top instead, where it
    // still never matches (wrapping would pass through 0 and change pictures).
    if (m_delayCount < std::numeric_limits<std::int16_t>::max())
        ++m_delayCount;
    if (m_delayCount == m_delay) {
        chooseNextEntry();
        ChangePic();
        m_delayCount = 0;
    }
    hintNextChange();
}

void frmMain::hintNextChange()
{
    if (m_list.LastPicIndex < 1 || m_delay < 1 || m_delayCount != std::max(0, m_delay - kHintTicks))
        return;
    // The entry the change will show: the next in the order that has not
    // failed before.
    for (int steps = 1; steps <= 2 * (m_list.LastPicIndex + 1); ++steps) {
        const auto next = static_cast<std::size_t>(m_order.peek(steps));
        if (!m_unusable[next]) {
            m_host.preparePicture(m_list.entries[next], kMaxPicturePixels, fitRule());
            break;
        }
    }
    m_panes.hintChanges(pictureFit());
}

void frmMain::TimerCal_Timer()
{
    if (m_ended || m_calendar != 1) return;
    refreshDateLine();
}

void frmMain::refreshDateLine()
{
    m_host.setDateText(dateLineText(m_clock.now(), m_locale));
}

void frmMain::showCaption(MonitorPane& pane)
{
    if (m_caption == CaptionShows::Nothing)
        return;
    const PhotoDate& taken = pane.taken();
    std::optional<CalendarDate> day = taken.exif;
    if (!day && taken.modified)
        day = m_clock.localDay(*taken.modified);
    PictureHost& host = pane.host();
    // Only the primary monitor has the date line to keep clear of.
    const std::optional<PixelRect> dateStrip =
        &pane == &m_primary && m_dateStripShown ? std::optional<PixelRect>(m_dateStrip) : std::nullopt;
    host.setCaption(captionStrip(captionText(m_caption, day, pane.shownPath(), m_locale), host.screenWidth(),
                                 host.screenHeight(), m_host.desktopDpi(), dateStrip,
                                 [&host](const std::string& text) { return host.textWidth(text); }));
}

void frmMain::syncMusicTimer()
{
    m_timers.setEnabled(SaverTimer::TimerMIDI, m_music.timerMidiEnabled());
}

void frmMain::chooseNextEntry()
{
    m_list.current = static_cast<std::int16_t>(m_order.advance());
}

void frmMain::ChangePic()
{
    if (m_ended || m_list.LastPicIndex == 0) return;
    // When none can be shown the picture on the screen stays, and the order
    // has still gone on by every entry tried.
    const std::optional<int> steps = showFirstUsable([this](int t) { return m_order.peek(t); },
                                                     [this](const std::string& path) { return setUpPicture(path); });
    for (int t = 0, n = steps.value_or(usableTries()); t < n; ++t)
        chooseNextEntry();
    m_panes.changePictures(pictureFit());
}

std::optional<int> frmMain::showFirstUsable(const std::function<int(int)>& entryAt,
                                            const std::function<bool(const std::string&)>& show)
{
    for (int t = 0; t < usableTries(); ++t) {
        const auto i = static_cast<std::size_t>(entryAt(t));
        if (m_unusable[i])
            continue;
        if (show(m_list.entries[i]))
            return t;
        m_unusable[i] = true;
    }
    return std::nullopt;
}

std::int16_t frmMain::entryAhead(int k) const
{
    return static_cast<std::int16_t>(m_order.peek(k));
}

void frmMain::startMonitorPanes()
{
    // Hosted in another window there are no other monitors to speak of.
    if (!m_hosted && m_settings.saverInt16(keys::EveryMonitor) == 1)
        m_panes.start(pictureFit());
}

void frmMain::screenChanged()
{
    if (m_ended)
        return;
    if (m_host.screenWidth() != m_primary.screenW() || m_host.screenHeight() != m_primary.screenH()) {
        followScreen(m_host, m_primary, pictureFit());
        if (m_calendar == 1) {
            m_dateStrip.top = dateLineTop(m_primary.screenH());
            m_host.setDateLineTop(m_dateStrip.top);
        }
        showCaption(m_primary);
    }
    m_panes.sync(pictureFit());
}

void frmMain::countMouseEvent(MouseKind kind)
{
    if (!takesInput() || !m_mouseExit.armed()) return;
    if (m_mouseExit.count(kind, m_clock.now().secondsSinceMidnight()))
        CloseDown();
}

SaverArea frmMain::areaAt(PointerWindow window, PointerPosition at) const
{
    if (window == PointerWindow::Cover)
        return SaverArea::Cover;
    // The strip lies above Pic.
    if (m_dateStripShown && m_dateStrip.contains(at.x, at.y))
        return SaverArea::DateStrip;
    if (m_primary.picRect().contains(at.x, at.y))
        return SaverArea::Pic;
    return SaverArea::Background;
}

void frmMain::pointer(const PointerEvent& event)
{
    for (const SaverHandler handler : m_pointerRules.handlers(event, areaAt(event.window, event.at))) {
        switch (handler) {
        case SaverHandler::FormMouseMove: Form_MouseMove(); break;
        case SaverHandler::PicMouseMove: Pic_MouseMove(); break;
        case SaverHandler::PicMouseDown: Pic_MouseDown(); break;
        case SaverHandler::FormDblClick: Form_DblClick(); break;
        case SaverHandler::FormMouseUp: Form_MouseUp(); break;
        case SaverHandler::FormClick: Form_Click(); break;
        }
    }
}

void frmMain::Form_Click()
{
    if (!takesInput()) return;
    CloseDown();
}

void frmMain::Form_DblClick()
{
    if (!takesInput()) return;
    CloseDown();
}

void frmMain::Form_MouseUp()
{
    if (!takesInput()) return;
    m_host.setCursorVisible(true);
    CloseDown();
}

void frmMain::Pic_KeyPress(int KeyAscii)
{
    if (!takesInput()) return;
    switch (keyRule(KeyAscii)) {
    case KeyRule::NextPicture:
        chooseNextEntry();
        m_delayCount = 0;
        ChangePic();
        hintNextChange();
        return;
    case KeyRule::Music:
        m_music.musicKey(static_cast<char>(KeyAscii));
        syncMusicTimer();
        return;
    case KeyRule::End:
        m_music.StopPlay();
        CloseDown();
        return;
    }
}

void frmMain::CloseDown()
{
    if (m_ended) return;
    m_ended = true;
    m_host.setCursorVisible(true);
    // Telling the system that the saver stopped has no counterpart here.
    m_host.endProcess();
}

} // namespace quillmere
