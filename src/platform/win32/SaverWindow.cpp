/*
 * Runs the saver's window over the primary monitor and a cover window for each other monitor that
 * needs one, and stands between Windows and the saver's core. Messages of all these windows pass
 * through windowProc to handle, which turns timers, keys, pointer events and display changes into
 * calls on m_main. The core holds this object as its platform and calls back to load and place
 * pictures, run timers, move the date strip and show its buffers. The constructor must come first,
 * then load, then start. m_started marks the point from which drawing goes straight to the screen
 * and monitor changes are followed.
 */
#include "SaverWindow.h"

#include <windowsx.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AnsiText.h"
#include "RegistrySettingsStore.h"
#include "MciMidiPlayer.h"
#include "WicPicture.h"
#include "Win32DataFolder.h"
#include "Win32Locale.h"
#include "Win32Pointer.h"
#include "overlay/DateLine.h"
#include "saver/CoverArea.h"
#include "saver/SaverParts.h"
#include "saver/SaverTimers.h"
#include "settings/Product.h"

namespace quillmere::win32 {

namespace {

// Both classes share one window procedure, so handle tells the windows apart by comparing handles
// with m_hwnd, not by class.
constexpr wchar_t kSaverClass[] = L"QuillmereSaver";
constexpr wchar_t kCoverClass[] = L"QuillmereCover";

// Win32 timer ids are the timer's index plus one (0 is no id).
UINT_PTR timerId(SaverTimer t)
{
    return static_cast<UINT_PTR>(t) + 1;
}

// Turns edges into origin and size: edges 1920, 0, 3840, 1080 become left 1920, top 0, width 1920,
// height 1080.
PixelRect pixelRect(const RECT& r)
{
    return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Gives the cover the shape of the parts it shows (none: the whole window).
void shapeCover(HWND window, const RECT& monitor, const std::vector<PixelRect>& shown)
{
    // A null region gives a window back its full rectangle, so this also undoes an earlier shape.
    // Otherwise the parts are read relative to the cover's own top-left corner, not in desktop
    // coordinates.
    HRGN shape = nullptr;
    if (!coversWholeMonitor(shown, monitor.right - monitor.left, monitor.bottom - monitor.top)) {
        // CombineRgn needs a destination that already exists, so the union starts as an empty
        // region. It copies each part, which is why the part can be deleted within the loop.
        shape = CreateRectRgn(0, 0, 0, 0);
        for (const PixelRect& r : shown) {
            HRGN part = CreateRectRgn(r.left, r.top, r.left + r.width, r.top + r.height);
            CombineRgn(shape, shape, part, RGN_OR);
            DeleteObject(part);
        }
    }
    // The window owns the region from here on.
    SetWindowRgn(window, shape, TRUE);
}

// The full monitor rectangle, taskbar area included. Windows puts the primary monitor's top-left
// at 0,0, so that point finds it, and the fallback needs only the screen's size.
RECT primaryMonitor()
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    info.cbSize = sizeof(info);
    HMONITOR m = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (m && GetMonitorInfoW(m, &info))
        return info.rcMonitor;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

// Gives nothing for any other power setting or for data too short to hold the state, so handle
// reports only real display states.
std::optional<OutputPower> consoleDisplayPower(const POWERBROADCAST_SETTING& setting)
{
    if (!IsEqualGUID(setting.PowerSetting, GUID_CONSOLE_DISPLAY_STATE) || setting.DataLength < sizeof(DWORD))
        return std::nullopt;
    DWORD state = 0;
    // Data is declared as bytes, so the value is copied out instead of being read through a DWORD
    // pointer.
    std::memcpy(&state, setting.Data, sizeof(state));
    // 0 is off; 1 on and 2 dimmed are both still seen.
    return state == 0 ? OutputPower::Off : OutputPower::On;
}

// Messages sent while CreateWindowExW runs already reach handle, before m_hwnd and m_main are set.
// A case there that can run during creation must not depend on either.
SaverWindow::SaverWindow(HINSTANCE instance) : m_instance(instance)
{
    m_screen = primaryMonitor();
    registerClasses();
    // The window's client area is the screen; its coordinates are the
    // screen's with the primary monitor's top-left as the origin.
    m_hwnd = CreateWindowExW(WS_EX_TOPMOST, kSaverClass, widen(kProductName).c_str(), WS_POPUP, m_screen.left, m_screen.top,
                             screenWidth(), screenHeight(), nullptr, nullptr, instance, this);
    m_backBrush = CreateSolidBrush(m_back);

    HDC screenDc = GetDC(nullptr);
    // Without a screen DC, 96 dpi, the unscaled value, is used.
    m_dpi = screenDc ? GetDeviceCaps(screenDc, LOGPIXELSY) : 96;
    if (screenDc)
        ReleaseDC(nullptr, screenDc);
    // The strip and its text grow with the desktop's dpi, as its own text does.
    m_dateLine = dateLinePixels(m_dpi);
    // A negative height asks for the em height, as the core gives it.
    m_dateFont = CreateFontW(-m_dateLine.fontPixels, 0, 0, 0, DateLineStyle::bold ? FW_BOLD : FW_NORMAL, DateLineStyle::italic, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, widen(DateLineStyle::fontFamily).c_str());

    // The parts receive this object as their platform, so they are made after the window, brush,
    // strip measures and font that the calls below rely on.
    m_parts = std::make_unique<SaverParts>(SaverPlatform{*this, std::make_unique<RegistrySettingsStore>(),
                                                         windowsDataFolder(), createMciMidiPlayer(),
                                                         std::make_unique<Win32Clock>(),
                                                         std::make_unique<Win32LocaleNames>()});
    m_main = &m_parts->main();
    // Read while the rest of the window is made and the saver loads.
    m_main->prepareFirstPicture();
}

// The windows are destroyed here in the body, while the members still exist, because DestroyWindow
// sends messages that come back into handle. endProcess never gets this far: ExitProcess does not
// unwind the stack.
SaverWindow::~SaverWindow()
{
    if (m_displayNotify)
        UnregisterPowerSettingNotification(m_displayNotify);
    for (Cover& c : m_covers)
        DestroyWindow(c.window);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    if (m_backBrush)
        DeleteObject(m_backBrush);
    if (m_dateFont)
        DeleteObject(m_dateFont);
}

void SaverWindow::registerClasses()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Without this style a double click would arrive as two plain presses. It holds for the covers
    // too, since the same structure registers both classes.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &SaverWindow::windowProc;
    wc.hInstance = m_instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kSaverClass;
    RegisterClassExW(&wc);
    wc.lpszClassName = kCoverClass;
    RegisterClassExW(&wc);
}

void SaverWindow::load()
{
    m_main->Form_Load();
}

// Matches covers to monitors by position in the list, not by identity. With three covers and two
// monitors left, the last cover goes and the first two are moved to whatever rectangles now stand
// at their places. start calls it before anything is shown, and followMonitors after each display
// change.
void SaverWindow::syncCovers()
{
    std::vector<RECT> listed;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM out) -> BOOL {
            // The lambda captures nothing, as a Windows callback must, so the list travels through
            // the LPARAM. Returning TRUE keeps the enumeration going.
            reinterpret_cast<std::vector<RECT>*>(out)->push_back(*r);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&listed));
    std::vector<RECT> monitors;
    std::vector<std::vector<PixelRect>> shown;
    for (const RECT& r : listed) {
        auto area = coverArea(pixelRect(m_screen), pixelRect(r));
        // An empty area means the monitor gets no cover. Skipping it here, before both lists grow,
        // keeps monitors and shown on the same index.
        if (area.empty())
            continue;
        monitors.push_back(r);
        shown.push_back(std::move(area));
    }
    while (m_covers.size() > monitors.size()) {
        // Only the window goes at once. A pane moves to m_gonePanes at an unchanged address, so
        // pointers handed out by monitorPanes stay valid until releasePane.
        DestroyWindow(m_covers.back().window);
        // frmMain may still draw on it until it hears of the change.
        if (m_covers.back().pane)
            m_gonePanes.emplace(m_covers.back().paneId, std::move(m_covers.back().pane));
        m_covers.pop_back();
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const RECT& r = monitors[i];
        // Covers are added one at a time, so the index reaches the count but never passes it. If a
        // window can't be made the loop stops, leaving fewer covers than monitors, and the next
        // call tries again from that position.
        if (i == m_covers.size()) {
            // Never activated: the keys stay with the saver window.
            HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCoverClass,
                                          widen(kProductName).c_str(), WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                          nullptr, nullptr, m_instance, this);
            if (!window)
                break;
            shapeCover(window, r, shown[i]);
            Cover cover{window, r, nullptr, 0};
            if (m_monitorPanes) {
                cover.pane = std::make_unique<PaneWindow>(window, r, m_started, m_dateFont);
                // Each pane gets a new number, so a gone pane's id is not mistaken for that of a
                // pane made later. A cover without a pane keeps 0.
                cover.paneId = ++m_panesMade;
            }
            m_covers.push_back(std::move(cover));
            // Before start has finished, a cover stays hidden here and start shows it with the
            // others.
            if (m_started)
                SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
            continue;
        }
        Cover& cover = m_covers[i];
        // The primary may have moved while this monitor stayed.
        shapeCover(cover.window, r, shown[i]);
        // The shape was set above even for an unmoved monitor; only the move and the repaint are
        // skipped.
        if (EqualRect(&cover.monitor, &r))
            continue;
        cover.monitor = r;
        if (cover.pane)
            cover.pane->setMonitor(r);
        SetWindowPos(cover.window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
        InvalidateRect(cover.window, nullptr, FALSE);
    }
}

// The order matters: syncCovers measures the covers against m_screen, so the primary is updated
// first, and m_main is told last, when monitorPanes already gives the new list.
void SaverWindow::followMonitors()
{
    const RECT primary = primaryMonitor();
    if (!EqualRect(&primary, &m_screen)) {
        m_screen = primary;
        SetWindowPos(m_hwnd, HWND_TOPMOST, m_screen.left, m_screen.top, screenWidth(), screenHeight(), SWP_NOACTIVATE);
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    syncCovers();
    m_main->screenChanged();
}

// Lists live panes by plain pointer, still owned here, and gone ones by id alone, so that each can
// be given back through releasePane.
MonitorPaneList SaverWindow::monitorPanes()
{
    MonitorPaneList out;
    for (Cover& c : m_covers) {
        if (c.pane)
            out.shown.push_back(PaneOnMonitor{c.paneId, c.pane.get()});
    }
    for (const auto& [id, pane] : m_gonePanes)
        out.gone.push_back(id);
    return out;
}

// Destroys a pane whose window has already gone. An id that is not waiting in m_gonePanes changes
// nothing, so a live pane can't be freed this way.
void SaverWindow::releasePane(PaneId id)
{
    m_gonePanes.erase(id);
}

void SaverWindow::start()
{
    syncCovers();
    // The covers are shown without activation and before the saver window, which then comes to the
    // top and takes the keyboard focus.
    for (Cover& c : m_covers)
        SetWindowPos(c.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetWindowPos(m_hwnd, HWND_TOPMOST, m_screen.left, m_screen.top, screenWidth(), screenHeight(), SWP_SHOWWINDOW);
    SetForegroundWindow(m_hwnd);
    SetFocus(m_hwnd);
    // Paints at once instead of when the message queue runs empty, so the window has its content
    // before the calls that follow.
    UpdateWindow(m_hwnd);

    BOOL scratch = FALSE;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, TRUE, &scratch, 0);
    // This flag and m_periodSet tell endProcess which system-wide changes it has to take back.
    m_saverRunningSet = true;
    // The default timer granularity (15.6 ms) would give Timer1 about 64
    // ticks a second; at 1 ms a 10 ms timer holds 100.
    m_periodSet = timeBeginPeriod(1) == TIMERR_NOERROR;

    // Set before the power notification and screenChanged, since what they set off may draw or
    // depend on the windows being shown.
    m_started = true;
    // Windows answers at once with the displays' state, and again whenever
    // it changes: frmMain stops drawing while nobody can see it.
    m_displayNotify = RegisterPowerSettingNotification(m_hwnd, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    // The panes were made just now: frmMain fills them.
    if (m_monitorPanes)
        m_main->screenChanged();
    // Stays empty when the position can't be read or converted, so the core gets no position
    // instead of a false 0,0.
    std::optional<PointerPosition> at;
    POINT p{};
    if (GetCursorPos(&p) && ScreenToClient(m_hwnd, &p))
        at = PointerPosition{static_cast<double>(p.x), static_cast<double>(p.y)};
    m_main->windowShown(at);
}

LRESULT CALLBACK SaverWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The creation parameter is the SaverWindow passed to CreateWindowExW, for covers as well as
    // the main window. Messages that arrive before it is stored get default handling.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<SaverWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handle(hwnd, msg, wp, lp);
}

// Serves the saver window and the covers alike. A case that breaks goes on to DefWindowProcW; one
// that returns ends the message here.
LRESULT SaverWindow::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_SETCURSOR:
        // TRUE stops further handling. Otherwise DefWindowProcW would put the class's arrow back
        // at the next mouse move.
        if (m_cursorHidden) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_TIMER:
        // Undoes timerId: id 1 is entry 0. This works only while kSaverTimers lists the timers in
        // the order of their enum values. The upper bound keeps a foreign id from reading past the
        // table.
        if (hwnd == m_hwnd && wp >= 1 && wp <= kSaverTimers.size())
            m_main->timerTick(kSaverTimers[wp - 1].timer);
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        if (const auto code = m_keys.message(msg, wp, currentKeyModifiers()))
            m_main->Pic_KeyPress(*code);
        // No menu, no Alt+F4: the saver's own rules have had the key.
        return 0;
    // Left to DefWindowProcW, releasing Alt or F10 would start menu mode.
    case WM_SYSKEYUP:
        return 0;
    case WM_DISPLAYCHANGE:
        // Sent to every top-level window; the saver window answers for all.
        if (hwnd == m_hwnd && m_started && !m_main->ended())
            followMonitors();
        break;
    case WM_POWERBROADCAST:
        // The LPARAM points to a setting only for this event, so the event is checked before the
        // pointer is read.
        if (hwnd == m_hwnd && wp == PBT_POWERSETTINGCHANGE && lp) {
            if (const auto power = consoleDisplayPower(*reinterpret_cast<const POWERBROADCAST_SETTING*>(lp)))
                m_main->displaySleep().report("console", *power);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Only the system closes a saver window (a session ending): the
        // saver ends as it always does.
        if (!m_main->ended())
            m_main->CloseDown();
        return 0;
    default:
        // Every mouse message of the window and the covers goes to frmMain,
        // which decides where it landed and what it means.
        if (const auto event = pointerEvent(msg, lp, hwnd == m_hwnd ? PointerWindow::Saver : PointerWindow::Cover,
                                            clientOrigin(hwnd), clientOrigin(m_hwnd))) {
            m_main->pointer(*event);
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The left edge and the size come from the dpi-scaled measures; only the top moves. The right and
// bottom edges lie just outside the strip: left 10 and width 200 give a right edge of 210.
RECT SaverWindow::dateStripRect() const
{
    return RECT{m_dateLine.stripLeft, m_dateTop, m_dateLine.stripLeft + m_dateLine.stripWidth,
                m_dateTop + m_dateLine.stripHeight};
}

void SaverWindow::paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    // BeginPaint also clears the update region, so each path has to pass through it and EndPaint,
    // or Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(hwnd, &ps);
    if (hwnd != m_hwnd) {
        const auto cover = std::find_if(m_covers.begin(), m_covers.end(), [hwnd](const Cover& c) { return c.window == hwnd; });
        // A cover without a pane, or a window not in m_covers, gets the plain background.
        if (cover != m_covers.end() && cover->pane) {
            cover->pane->view().paint(dc, ps.rcPaint, m_backBrush);
            cover->pane->caption().paint(dc);
        }
        else
            FillRect(dc, &ps.rcPaint, m_backBrush);
        EndPaint(hwnd, &ps);
        return;
    }
    // The background around Pic, then Pic, then the date strip above both.
    m_view.paint(dc, ps.rcPaint, m_backBrush);
    if (m_dateVisible)
        drawDateStrip(dc);
    m_caption.paint(dc);
    EndPaint(hwnd, &ps);
}

void SaverWindow::drawDateStrip(HDC dc)
{
    const RECT strip = dateStripRect();
    constexpr Rgb back = DateLineStyle::backColor, fore = DateLineStyle::foreColor;
    HBRUSH brush = CreateSolidBrush(RGB(back.red, back.green, back.blue));
    FillRect(dc, &strip, brush);
    DeleteObject(brush);
    // The label's measures are relative to the strip, so they are added to its corner and follow
    // it when m_dateTop changes.
    RECT label{strip.left + m_dateLine.labelLeft, strip.top + m_dateLine.labelTop,
               strip.left + m_dateLine.labelLeft + m_dateLine.labelWidth,
               strip.top + m_dateLine.labelTop + m_dateLine.labelHeight};
    HGDIOBJ old = SelectObject(dc, m_dateFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(fore.red, fore.green, fore.blue));
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    DrawTextW(dc, m_dateText.c_str(), static_cast<int>(m_dateText.size()), &label,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // The font outlives this call and is deleted in the destructor, so it must not stay selected
    // in the DC.
    SelectObject(dc, old);
}

void SaverWindow::setBackColor(BackColor color)
{
    switch (color) {
    case BackColor::White: m_back = RGB(255, 255, 255); break;
    case BackColor::Black: m_back = RGB(0, 0, 0); break;
    case BackColor::ButtonFace: m_back = GetSysColor(COLOR_BTNFACE); break;
    }
    // The brush is only lent to painting calls, so it can be replaced between paints. All windows
    // are then invalidated, since the covers fill with the same brush.
    if (m_backBrush)
        DeleteObject(m_backBrush);
    m_backBrush = CreateSolidBrush(m_back);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    for (Cover& c : m_covers)
        InvalidateRect(c.window, nullptr, FALSE);
}

void SaverWindow::preparePicture(const std::string& path, long long maxPixels, const FitRule& fit)
{
    m_view.prepare(path, maxPixels, fit);
}

std::optional<LoadedPicture> SaverWindow::loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                                    std::string* error)
{
    const std::optional<LoadedPicture> size = m_view.load(path, maxPixels, fit, error);
    // The note belongs to the picture last loaded, so it is fetched right after the load, whether
    // or not that gave a picture.
    if (const auto note = m_view.takeNote())
        report(*note);
    return size;
}

void SaverWindow::placePic(int left, int top, int width, int height)
{
    m_view.place(m_hwnd, left, top, width, height);
}

void SaverWindow::setDateLineVisible(bool visible)
{
    m_dateVisible = visible;
    const RECT strip = dateStripRect();
    // Needed in both directions: hiding must bring back the picture or background that lay under
    // the strip.
    InvalidateRect(m_hwnd, &strip, FALSE);
}

void SaverWindow::setDateLineTop(int top)
{
    // Both places are painted again. Moving a strip 20 high from top 100 to 130 uncovers rows 100
    // to 119 and draws rows 130 to 149.
    const RECT old = dateStripRect();
    m_dateTop = top;
    const RECT now = dateStripRect();
    InvalidateRect(m_hwnd, &old, FALSE);
    InvalidateRect(m_hwnd, &now, FALSE);
}

void SaverWindow::setDateText(const std::string& text)
{
    m_dateText = widen(text);
    const RECT strip = dateStripRect();
    // While the strip is hidden the text is only stored; setDateLineVisible causes the paint that
    // shows it.
    if (m_dateVisible)
        InvalidateRect(m_hwnd, &strip, FALSE);
}

void SaverWindow::setCaption(const CaptionStrip& caption)
{
    m_caption.set(m_hwnd, caption);
}

int SaverWindow::textWidth(const std::string& text) const
{
    return m_caption.textWidth(text);
}

void SaverWindow::setCursorVisible(bool visible)
{
    // Asking for the present state must not reach ShowCursor: hiding twice would take two calls to
    // show the cursor again.
    if (visible == !m_cursorHidden)
        return;
    m_cursorHidden = !visible;
    // The system keeps a count: one call each way.
    ShowCursor(visible ? TRUE : FALSE);
    // WM_SETCURSOR comes only when the mouse moves, so the change is also made here for a mouse at
    // rest.
    SetCursor(visible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

void SaverWindow::startTimer(SaverTimer timer, int intervalMs)
{
    // Starting a timer that already runs replaces its interval and begins the wait anew; it does
    // not add a second one.
    SetTimer(m_hwnd, timerId(timer), static_cast<UINT>(intervalMs), nullptr);
}

void SaverWindow::stopTimer(SaverTimer timer)
{
    KillTimer(m_hwnd, timerId(timer));
}

// Handlers run inside this call, timer ticks and keys included, so the caller's state may have
// changed, or the process may have ended, before it returns.
void SaverWindow::processPendingEvents()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken the quit message off the queue, so it is posted again for the
            // main message loop to find.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void SaverWindow::endProcess()
{
    if (m_saverRunningSet) {
        BOOL scratch = FALSE;
        SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
    }
    // Must name the same period as timeBeginPeriod in start, and runs only if that call succeeded.
    if (m_periodSet)
        timeEndPeriod(1);
    std::fflush(nullptr);
    // At once: no handler of any window or timer runs after this, and the
    // music ends with the process. Every setting was stored when it changed.
    ExitProcess(0);
}

void SaverWindow::report(const std::string& message)
{
    const std::string line = "quillmere: " + message + "\n";
    OutputDebugStringW(widen(line).c_str());
    std::fputs(line.c_str(), stderr);
    // Flushed line by line, so a message is out even if the process ends right after it.
    std::fflush(stderr);
}

bool SaverWindow::readPicture(Pixel* dst, int width, int height)
{
    return m_view.read(dst, width, height);
}

bool SaverWindow::takePicture(std::vector<Pixel>& buffer, int width, int height)
{
    return m_view.take(buffer, width, height);
}

void SaverWindow::showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed)
{
    // The strips lie above Pic and keep their own pixels.
    const RECT strip = dateStripRect();
    // PicView keeps a plain pointer to the buffer last shown for later WM_PAINTs, so src must stay
    // valid until another one is shown. The strip's rectangle is a local and serves this call
    // only; a null entry stands for a hidden strip.
    m_view.show(m_hwnd, src, width, height, changed, m_started, {m_dateVisible ? &strip : nullptr, m_caption.keep()});
}

} // namespace quillmere::win32
