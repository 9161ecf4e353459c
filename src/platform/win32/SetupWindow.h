// The settings dialog on Windows: its window, its three tab pages and every control
// made at run time from the core's form table and placed at the monitor's
// dpi, each user event forwarded to the Setup logic and every control
// redrawn from the state it leaves. No rule of the dialog lives here.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Win32FileNames.h"
#include "Win32SetupHost.h"
#include "setup/ComboEcho.h"
#include "setup/Setup.h"

namespace quillmere::win32 {

class SetupWindow {
public:
    SetupWindow(HINSTANCE instance, SettingsStore& store, MidiPlayer& player, FileReplacer& files, DataFolder folder);
    ~SetupWindow();
    SetupWindow(const SetupWindow&) = delete;
    SetupWindow& operator=(const SetupWindow&) = delete;

    // Creates the dialog (its load sequence runs), shows it modally with no
    // owner and returns when it has been closed.
    void run();

private:
    struct Control {
        const FormControl* row;
        HWND window;
    };

    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
    INT_PTR handle(HWND window, UINT message, WPARAM wp, LPARAM lp);
    void init(HWND dialog);
    void createControls();
    void layout(int dpi, bool centre);
    void addTooltips();
    void placeFrameTip();
    void showPage(int index);
    void command(int id, int code, HWND control);
    void scroll(HWND bar, int code);
    void drawButton(const DRAWITEMSTRUCT& d);
    INT_PTR colour(HDC dc, HWND control);
    template <class F> void forward(F handler);
    // Reads a chosen folder a slice at a time on a timer while the dialog goes on.
    void followScan();
    void refresh();
    void refreshList();
    void end();
    const Control* find(HWND window) const;
    HWND window(std::string_view name) const;

    HINSTANCE m_instance;
    Win32SetupHost m_host;
    Win32FileNames m_names;
    Setup m_setup;

    HWND m_dialog = nullptr;
    HWND m_tab = nullptr;
    std::vector<HWND> m_pages;
    HWND m_tips = nullptr;
    HWND m_list = nullptr;
    HWND m_combo = nullptr;
    HWND m_comboList = nullptr;
    // Every control made from the form, in its order.
    std::vector<Control> m_controls;
    int m_dpi = 96;
    HFONT m_font = nullptr;
    HFONT m_bold = nullptr;
    std::vector<std::pair<FormColour, HBRUSH>> m_brushes;

    unsigned m_shownListVersion = ~0u;
    ComboEcho m_soundOffEcho;
};

} // namespace quillmere::win32
