// The saver's window on Windows: realises frmMain with a top-most popup over
// the primary monitor (Pic, picCal and lblCal drawn in it), a cover in the
// background colour (or EveryMonitor's pane) on every other monitor, all
// following the monitors as they change, a Win32 timer per timer the core
// starts, WIC for PicBack (the next picture read ahead on a worker)
// and a frame path that uploads only the changed regions of the core's
// bottom-up 32-bit buffer. Holds no saver rule: every event goes to frmMain.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "saver/PictureSurface.h"
#include "overlay/DateLine.h"
#include "saver/SaverHost.h"
#include "saver/DisplaySleep.h"
#include "CaptionPaint.h"
#include "PaneWindow.h"
#include "PicView.h"
#include "Win32CharacterKey.h"

namespace quillmere {
class frmMain;
class SaverParts;
} // namespace quillmere

namespace quillmere::win32 {

// What a display-state notification says of the displays; nothing for any
// other power setting or a short one.
std::optional<OutputPower> consoleDisplayPower(const POWERBROADCAST_SETTING& setting);

class SaverWindow final : public SaverHost, public PictureSurface {
public:
    explicit SaverWindow(HINSTANCE instance);
    ~SaverWindow() override;
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    // Runs the load sequence; nothing is on the screen yet.
    void load();
    // Places the window top-most over the screen, covers the other monitors,
    // shows them, tells the system a saver runs and starts the timers.
    void start();

    // SaverHost
    PictureSurface& surface() override { return *this; }
    void setBackColor(BackColor color) override;
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override;
    void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit) override;
    void placePic(int left, int top, int width, int height) override;
    int screenWidth() const override { return m_screen.right - m_screen.left; }
    int screenHeight() const override { return m_screen.bottom - m_screen.top; }
    double desktopDpi() const override { return m_dpi; }
    void setDateLineVisible(bool visible) override;
    void setDateLineTop(int top) override;
    void setDateText(const std::string& text) override;
    void setCaption(const CaptionStrip& caption) override;
    int textWidth(const std::string& text) const override;
    void setCursorVisible(bool visible) override;
    void startTimer(SaverTimer timer, int intervalMs) override;
    void stopTimer(SaverTimer timer) override;
    void processPendingEvents() override;
    void endProcess() override;
    void setMonitorPanes(bool on) override { m_monitorPanes = on; }
    MonitorPaneList monitorPanes() override;
    void releasePane(PaneId id) override;
    void report(const std::string& message) override;

    // PictureSurface
    double picInnerWidth() const override { return m_view.innerWidth(); }
    double picInnerHeight() const override { return m_view.innerHeight(); }
    bool readPicture(Pixel* dst, int width, int height) override;
    bool takePicture(std::vector<Pixel>& buffer, int width, int height) override;
    void discardPixels(std::vector<Pixel> pixels) override { m_view.discard(std::move(pixels)); }
    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void registerClasses();
    // Makes the covers match the monitors beside the primary now: one per
    // monitor in the system's order, moved, made or taken away.
    void syncCovers();
    // The monitors changed: the window takes the primary's place and size,
    // the covers follow theirs, and frmMain places everything again.
    void followMonitors();
    void paint(HWND hwnd);
    void drawDateStrip(HDC dc);
    RECT dateStripRect() const;

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    struct Cover {
        HWND window = nullptr;
        RECT monitor{};
        std::unique_ptr<PaneWindow> pane; // EveryMonitor's
        PaneId paneId = 0;                // its name for frmMain
    };
    std::vector<Cover> m_covers;
    // Panes gone with their monitors, until frmMain releases them.
    std::map<PaneId, std::unique_ptr<PaneWindow>> m_gonePanes;
    PaneId m_panesMade = 0;
    bool m_monitorPanes = false;
    RECT m_screen{};    // the primary monitor, in virtual-desktop pixels
    COLORREF m_back = RGB(0, 0, 0);
    HBRUSH m_backBrush = nullptr;
    HFONT m_dateFont = nullptr;
    double m_dpi = 96;
    DateLinePixels m_dateLine{}; // the strip's geometry at the desktop's dpi
    bool m_dateVisible = false;
    int m_dateTop = 0;
    std::wstring m_dateText;
    CaptionPaint m_caption{m_dateFont};
    bool m_cursorHidden = false;
    bool m_started = false;
    bool m_saverRunningSet = false;
    bool m_periodSet = false;
    HPOWERNOTIFY m_displayNotify = nullptr;
    Win32CharacterKey m_keys;

    PicView m_view;

    std::unique_ptr<SaverParts> m_parts;
    frmMain* m_main = nullptr;
};

} // namespace quillmere::win32
