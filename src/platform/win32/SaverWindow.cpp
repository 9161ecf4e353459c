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
#include "saver/SaverParts.h"
#include "saver/SaverTimers.h"

namespace quillmere::win32 {

namespace {

constexpr wchar_t kSaverClass[] = L"QuillmereSaver";
constexpr wchar_t kCoverClass[] = L"QuillmereCover";

// Win32 timer ids are the timer's index plus one (0 is no id).
UINT_PTR timerId(SaverTimer t)
{
    return static_cast<UINT_PTR>(t) + 1;
}

RECT primaryMonitor()
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR m = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (m && GetMonitorInfoW(m, &info))
        return info.rcMonitor;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT intersect(const RECT& a, const RECT& b)
{
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

} // namespace

SaverWindow::SaverWindow(HINSTANCE instance) : m_instance(instance)
{
    m_screen = primaryMonitor();
    registerClasses();
    // The window's client area is the screen; its coordinates are the
    // screen's with the primary monitor's top-left as the origin.
    m_hwnd = CreateWindowExW(WS_EX_TOPMOST, kSaverClass, L"Quillmere", WS_POPUP, m_screen.left, m_screen.top,
                             screenWidth(), screenHeight(), nullptr, nullptr, instance, this);
    m_backBrush = CreateSolidBrush(m_back);

    HDC screenDc = GetDC(nullptr);
    m_dpi = screenDc ? GetDeviceCaps(screenDc, LOGPIXELSY) : 96;
    if (screenDc)
        ReleaseDC(nullptr, screenDc);
    // The strip and its text grow with the desktop's dpi, as its own text does.
    m_dateLine = dateLinePixels(m_dpi);
    // A negative height asks for the em height, as the core gives it.
    m_dateFont = CreateFontW(-m_dateLine.fontPixels, 0, 0, 0, DateLineStyle::bold ? FW_BOLD : FW_NORMAL, DateLineStyle::italic, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, widen(DateLineStyle::fontFamily).c_str());

    m_parts = std::make_unique<SaverParts>(SaverPlatform{*this, std::make_unique<RegistrySettingsStore>(),
                                                         windowsDataFolder(), createMciMidiPlayer(),
                                                         std::make_unique<Win32Clock>(),
                                                         std::make_unique<Win32LocaleNames>()});
    m_main = &m_parts->main();
    // Read while the rest of the window is made and the saver loads.
    m_main->prepareFirstPicture();
}

SaverWindow::~SaverWindow()
{
    for (HWND c : m_covers)
        DestroyWindow(c);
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

void SaverWindow::createCovers()
{
    std::vector<RECT> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM out) -> BOOL {
            reinterpret_cast<std::vector<RECT>*>(out)->push_back(*r);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    for (const RECT& r : monitors) {
        if (EqualRect(&r, &m_screen))
            continue;
        // Never activated: the keys stay with the saver window.
        HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCoverClass, L"Quillmere",
                                     WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                     m_instance, this);
        if (cover)
            m_covers.push_back(cover);
    }
}

void SaverWindow::start()
{
    createCovers();
    for (HWND c : m_covers)
        SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetWindowPos(m_hwnd, HWND_TOPMOST, m_screen.left, m_screen.top, screenWidth(), screenHeight(), SWP_SHOWWINDOW);
    SetForegroundWindow(m_hwnd);
    SetFocus(m_hwnd);
    UpdateWindow(m_hwnd);

    BOOL scratch = FALSE;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, TRUE, &scratch, 0);
    m_saverRunningSet = true;
    // The default timer granularity (15.6 ms) would give Timer1 about 64
    // ticks a second; at 1 ms a 10 ms timer holds 100.
    m_periodSet = timeBeginPeriod(1) == TIMERR_NOERROR;

    m_started = true;
    std::optional<PointerPosition> at;
    POINT p{};
    if (GetCursorPos(&p) && ScreenToClient(m_hwnd, &p))
        at = PointerPosition{static_cast<double>(p.x), static_cast<double>(p.y)};
    m_main->windowShown(at);
}

LRESULT CALLBACK SaverWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<SaverWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handle(hwnd, msg, wp, lp);
}

LRESULT SaverWindow::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_SETCURSOR:
        if (m_cursorHidden) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_TIMER:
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
    case WM_SYSKEYUP:
        return 0;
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

RECT SaverWindow::dateStripRect() const
{
    return RECT{m_dateLine.stripLeft, m_dateTop, m_dateLine.stripLeft + m_dateLine.stripWidth,
                m_dateTop + m_dateLine.stripHeight};
}

void SaverWindow::paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (hwnd != m_hwnd) {
        FillRect(dc, &ps.rcPaint, m_backBrush);
        EndPaint(hwnd, &ps);
        return;
    }
    // The background around Pic, then Pic, then the date strip above both.
    HRGN background = CreateRectRgnIndirect(&ps.rcPaint);
    HRGN pic = CreateRectRgnIndirect(&m_pic);
    CombineRgn(background, background, pic, RGN_DIFF);
    FillRgn(dc, background, m_backBrush);
    DeleteObject(pic);
    DeleteObject(background);

    const RECT area = intersect(ps.rcPaint, m_pic);
    if (!IsRectEmpty(&area)) {
        const int w = m_pic.right - m_pic.left, h = m_pic.bottom - m_pic.top;
        if (m_shown && m_shownW == w && m_shownH == h) {
            // Client rows top-down, buffer rows bottom-up.
            const Region r{area.left - m_pic.left, h - (area.bottom - m_pic.top), area.right - m_pic.left,
                           h - (area.top - m_pic.top)};
            drawFrameRegions(dc, std::span(&r, 1));
        } else {
            FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }
    if (m_dateVisible)
        drawDateStrip(dc);
    EndPaint(hwnd, &ps);
}

void SaverWindow::drawFrameRegions(HDC dc, std::span<const Region> regions)
{
    const int w = m_shownW, h = m_shownH;
    for (const Region& r : regions) {
        const int x0 = std::max(0, r.x0), x1 = std::min(w, r.x1);
        const int y0 = std::max(0, r.y0), y1 = std::min(h, r.y1);
        if (x1 <= x0 || y1 <= y0)
            continue;
        // The source rectangle of a bottom-up DIB is counted from its bottom
        // row, as the buffer's rows are.
        SetDIBitsToDevice(dc, m_pic.left + x0, m_pic.top + (h - y1), static_cast<DWORD>(x1 - x0),
                          static_cast<DWORD>(y1 - y0), x0, y0, 0, static_cast<UINT>(h), m_shown, &m_info,
                          DIB_RGB_COLORS);
    }
}

void SaverWindow::drawDateStrip(HDC dc)
{
    const RECT strip = dateStripRect();
    constexpr Rgb back = DateLineStyle::backColor, fore = DateLineStyle::foreColor;
    HBRUSH brush = CreateSolidBrush(RGB(back.red, back.green, back.blue));
    FillRect(dc, &strip, brush);
    DeleteObject(brush);
    RECT label{strip.left + m_dateLine.labelLeft, strip.top + m_dateLine.labelTop,
               strip.left + m_dateLine.labelLeft + m_dateLine.labelWidth,
               strip.top + m_dateLine.labelTop + m_dateLine.labelHeight};
    HGDIOBJ old = SelectObject(dc, m_dateFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(fore.red, fore.green, fore.blue));
    DrawTextW(dc, m_dateText.c_str(), static_cast<int>(m_dateText.size()), &label,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void SaverWindow::setBackColor(BackColor color)
{
    switch (color) {
    case BackColor::White: m_back = RGB(255, 255, 255); break;
    case BackColor::Black: m_back = RGB(0, 0, 0); break;
    case BackColor::ButtonFace: m_back = GetSysColor(COLOR_BTNFACE); break;
    }
    if (m_backBrush)
        DeleteObject(m_backBrush);
    m_backBrush = CreateSolidBrush(m_back);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    for (HWND c : m_covers)
        InvalidateRect(c, nullptr, FALSE);
}

void SaverWindow::preparePicture(const std::string& path, long long maxPixels, const FitRule& fit)
{
    m_worker.prepare(path, maxPixels, fit);
}

std::optional<PictureSize> SaverWindow::loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                                    std::string* error)
{
    // The one read (and fitted) ahead when it is this one, else read here
    // as it comes.
    std::optional<Picture> prepared = m_worker.take(path, maxPixels, fit);
    return m_picBack.load(prepared ? std::move(*prepared) : readPictureFile(m_codec, path, maxPixels, fit), error);
}

void SaverWindow::placePic(int left, int top, int width, int height)
{
    const RECT old = m_pic;
    m_pic = RECT{left, top, left + width, top + height};
    // What Pic no longer covers shows the background again. Only that: the
    // new picture is put on the screen whole right after (ShowOrigPic), and
    // repainting the old area again would upload a screen-sized picture a
    // second time at every change.
    HRGN uncovered = CreateRectRgnIndirect(&old);
    HRGN now = CreateRectRgnIndirect(&m_pic);
    if (uncovered && now && CombineRgn(uncovered, uncovered, now, RGN_DIFF) != NULLREGION)
        InvalidateRgn(m_hwnd, uncovered, FALSE);
    if (now)
        DeleteObject(now);
    if (uncovered)
        DeleteObject(uncovered);
}

void SaverWindow::setDateLineVisible(bool visible)
{
    m_dateVisible = visible;
    const RECT strip = dateStripRect();
    InvalidateRect(m_hwnd, &strip, FALSE);
}

void SaverWindow::setDateLineTop(int top)
{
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
    if (m_dateVisible)
        InvalidateRect(m_hwnd, &strip, FALSE);
}

void SaverWindow::setCursorVisible(bool visible)
{
    if (visible == !m_cursorHidden)
        return;
    m_cursorHidden = !visible;
    // The system keeps a count: one call each way.
    ShowCursor(visible ? TRUE : FALSE);
    SetCursor(visible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

void SaverWindow::startTimer(SaverTimer timer, int intervalMs)
{
    SetTimer(m_hwnd, timerId(timer), static_cast<UINT>(intervalMs), nullptr);
}

void SaverWindow::stopTimer(SaverTimer timer)
{
    KillTimer(m_hwnd, timerId(timer));
}

void SaverWindow::processPendingEvents()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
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
    std::fflush(stderr);
}

bool SaverWindow::readPicture(Pixel* dst, int width, int height)
{
    return m_picBack.read(dst, width, height);
}

bool SaverWindow::takePicture(std::vector<Pixel>& buffer, int width, int height)
{
    return m_picBack.take(buffer, width, height);
}

void SaverWindow::showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed)
{
    m_shown = src;
    m_shownW = width;
    m_shownH = height;
    m_info = BITMAPINFO{};
    m_info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_info.bmiHeader.biWidth = width;
    m_info.bmiHeader.biHeight = height; // positive: bottom row first
    m_info.bmiHeader.biPlanes = 1;
    m_info.bmiHeader.biBitCount = 32;
    m_info.bmiHeader.biCompression = BI_RGB;
    if (!m_started || width <= 0 || height <= 0)
        return;
    HDC dc = GetDC(m_hwnd);
    if (!dc)
        return;
    // The date strip lies above Pic and keeps its own pixels.
    if (m_dateVisible) {
        const RECT strip = dateStripRect();
        ExcludeClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
    }
    const Region all{0, 0, width, height};
    drawFrameRegions(dc, changed.empty() ? std::span(&all, 1) : changed);
    ReleaseDC(m_hwnd, dc);
    // Shown at once, as the engine expects: on the screen before the next
    // event runs.
    GdiFlush();
}

} // namespace quillmere::win32
