// The settings dialog on Windows: the resource script's window and its two
// tab pages, placed at the monitor's dpi, each user event forwarded to the
// Setup logic and every control redrawn from the state it leaves. No rule of
// the dialog lives here.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "Win32SetupHost.h"
#include "config/Setup.h"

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
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
    INT_PTR handle(HWND window, UINT message, WPARAM wp, LPARAM lp);
    void init(HWND dialog);
    void layout(int dpi, bool centre);
    void addTooltips();
    void showPage(int index);
    void command(int id, int code, HWND control);
    void scroll(HWND bar, int code);
    void drawButton(const DRAWITEMSTRUCT& d);
    INT_PTR colour(HDC dc, HWND control);
    template <class F> void forward(F handler);
    void refresh();
    void closeFromButton();
    void end();
    HWND item(int id) const;

    HINSTANCE m_instance;
    Win32SetupHost m_host;
    Setup m_setup;

    HWND m_dialog = nullptr;
    HWND m_tab = nullptr;
    std::array<HWND, 2> m_pages{};
    HWND m_tips = nullptr;
    HWND m_list = nullptr;
    HWND m_txtMouseS = nullptr;
    HWND m_combo = nullptr;
    HWND m_comboList = nullptr;
    // The controls of the dialog and of each page in the script's order,
    // with the places the script gives them.
    std::array<std::vector<HWND>, 3> m_children;
    std::array<DialogLayout, 3> m_layouts;
    int m_dpi = 96;
    HFONT m_font = nullptr;
    HFONT m_bold = nullptr;
    HBRUSH m_navy = nullptr;
    HBRUSH m_cyan = nullptr;

    bool m_unloaded = false;
    unsigned m_shownListVersion = ~0u;
    std::optional<std::string> m_shownSoundOff;
};

} // namespace quillmere::win32
