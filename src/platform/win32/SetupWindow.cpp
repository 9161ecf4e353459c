#include "SetupWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "AnsiText.h"
#include "SetupResource.h"

namespace quillmere::win32 {

namespace {

const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kPalePink = RGB(255, 192, 255);
const COLORREF kLightCyan = RGB(192, 255, 255);

enum Container { Dialog = 0, OptionsPage = 1, MusicPage = 2 };

// Controls whose captions are bold.
constexpr int kBoldControls[] = {IDC_LBLDELAYTITLE, IDC_LBLMOUSETITLE, IDC_LBLRUNNING, IDC_LBLNUM,
                                 IDC_CHKMUSIC,      IDC_LBLMUSICRUNNING, IDC_CMDHELP, IDC_CMDOK};

int windowDpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Windows 10 1607 and later; before it the desktop has one dpi.
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        if (const UINT dpi = getDpi(window))
            return static_cast<int>(dpi);
    }
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi > 0 ? dpi : 96;
}

HFONT arial(int dpi, bool bold)
{
    // 12 pixels at 96 dpi, the size the layout's captions were measured in.
    return CreateFontW(-MulDiv(12, dpi, 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Arial");
}

bool isChecked(HWND control)
{
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sets a window's text only when it differs, so a refresh does not flicker.
void setText(HWND window, const std::wstring& text)
{
    const int n = GetWindowTextLengthW(window);
    std::wstring current(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(window, current.data(), n + 1);
    current.resize(static_cast<std::size_t>(n));
    if (current != text)
        SetWindowTextW(window, text.c_str());
}

RECT rectOnParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void setCheck(HWND control, bool on)
{
    SendMessageW(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace

SetupWindow::SetupWindow(HINSTANCE instance, SettingsStore& store, MidiPlayer& player, FileReplacer& files,
                         DataFolder folder)
    : m_instance(instance), m_setup(store, m_host, player, files, std::move(folder))
{
    m_navy = CreateSolidBrush(kNavy);
    m_cyan = CreateSolidBrush(kLightCyan);
}

SetupWindow::~SetupWindow()
{
    if (!m_unloaded)
        m_setup.Form_Unload();
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(m_font), static_cast<HGDIOBJ>(m_bold), static_cast<HGDIOBJ>(m_navy),
                      static_cast<HGDIOBJ>(m_cyan)}) {
        if (o)
            DeleteObject(o);
    }
}

void SetupWindow::run()
{
    const int ids[] = {IDD_SETUP, IDD_OPTIONS, IDD_MUSIC};
    for (int i = 0; i < 3; ++i) {
        if (auto layout = loadDialogLayout(m_instance, ids[i]))
            m_layouts[i] = std::move(*layout);
    }
    DialogBoxParamW(m_instance, MAKEINTRESOURCEW(IDD_SETUP), nullptr, dialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK SetupWindow::dialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lp);
        auto* self = reinterpret_cast<SetupWindow*>(lp);
        // The pages are made while the dialog initialises; they only route.
        if (self->m_dialog)
            return TRUE;
        self->init(window);
        return FALSE; // focus was placed on the tab control
    }
    auto* self = reinterpret_cast<SetupWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    return self ? self->handle(window, message, wp, lp) : FALSE;
}

void SetupWindow::init(HWND dialog)
{
    m_dialog = dialog;
    m_tab = GetDlgItem(dialog, IDC_SSTAB1);
    m_children[Dialog] = childrenOf(dialog);

    wchar_t caption[64];
    for (int i = 0; i < 2; ++i) {
        LoadStringW(m_instance, i == 0 ? IDS_TAB_OPTIONS : IDS_TAB_MUSIC, caption, 64);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption;
        SendMessageW(m_tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    }
    const int pageIds[] = {IDD_OPTIONS, IDD_MUSIC};
    for (int i = 0; i < 2; ++i) {
        m_pages[i] = CreateDialogParamW(m_instance, MAKEINTRESOURCEW(pageIds[i]), dialog, dialogProc,
                                        reinterpret_cast<LPARAM>(this));
        m_children[i + 1] = childrenOf(m_pages[i]);
    }
    m_list = item(IDC_LIST1);
    m_txtMouseS = item(IDC_TXTMOUSES);
    m_combo = item(IDC_CBOSOUNDOFF);
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (GetComboBoxInfo(m_combo, &combo))
        m_comboList = combo.hwndList;
    // The tab order follows the windows' order: the page at the top, then
    // the button row, then the tab control at the bottom makes the cycle
    // tab control, page, About, Help, Close; and the tab control, drawn
    // first, never paints over the page.
    SetWindowPos(m_tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND page : m_pages)
        SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    bar.nMin = DelayMin, bar.nMax = DelayMax, bar.nPos = 0;
    SetScrollInfo(item(IDC_HSBDELAY), SB_CTL, &bar, FALSE);
    bar.nMin = MouseSenMin, bar.nMax = MouseSenMax, bar.nPos = MouseSenMin;
    SetScrollInfo(item(IDC_HSBMOUSES), SB_CTL, &bar, FALSE);
    for (const std::string& text : soundOffItems())
        SendMessageW(item(IDC_CBOSOUNDOFF), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(text).c_str()));

    m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, m_instance,
                             nullptr);
    layout(windowDpi(dialog), true);
    addTooltips();
    showPage(0);
    SetFocus(m_tab);

    m_setup.Form_Load();
    m_host.setOwner(dialog);
    refresh();
}

void SetupWindow::layout(int dpi, bool centre)
{
    m_dpi = dpi;
    for (HFONT f : {m_font, m_bold}) {
        if (f)
            DeleteObject(f);
    }
    m_font = arial(dpi, false);
    m_bold = arial(dpi, true);
    for (const auto& children : m_children) {
        for (HWND w : children) {
            const int id = GetDlgCtrlID(w);
            const bool bold = std::find(std::begin(kBoldControls), std::end(kBoldControls), id) !=
                              std::end(kBoldControls);
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? m_bold : m_font), FALSE);
        }
    }

    // The client area at its twips, the frame around it, centred on the
    // monitor's work area.
    const TwipsRect& size = m_layouts[Dialog].window;
    RECT frame{0, 0, twipsToPixels(size.cx, dpi), twipsToPixels(size.cy, dpi)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(m_dialog, GWL_EXSTYLE)));
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int x = 0, y = 0;
    if (centre) {
        MONITORINFO monitor{sizeof monitor, {}, {}, 0};
        GetMonitorInfoW(MonitorFromWindow(m_dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
        x = (monitor.rcWork.left + monitor.rcWork.right - w) / 2;
        y = (monitor.rcWork.top + monitor.rcWork.bottom - h) / 2;
    } else {
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(m_dialog, nullptr, x, y, w, h, flags);

    for (int i = 0; i < 3; ++i)
        placeWindows(m_children[i], m_layouts[i].items, dpi);
    // The pages fill the tab control's display area.
    RECT display;
    GetClientRect(m_tab, &display);
    SendMessageW(m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(m_tab, m_dialog, reinterpret_cast<POINT*>(&display), 2);
    for (HWND page : m_pages)
        SetWindowPos(page, nullptr, display.left, display.top, display.right - display.left,
                     display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetupWindow::addTooltips()
{
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, m_dpi, 96));
    wchar_t text[256];
    for (const auto& children : m_children) {
        for (HWND w : children) {
            const int id = GetDlgCtrlID(w);
            if (id == IDC_STATIC_TEXT || LoadStringW(m_instance, static_cast<UINT>(id), text, 256) <= 0)
                continue;
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.hwnd = GetParent(w);
            tool.lpszText = text;
            if (id == IDC_FRAME1) {
                // A frame lets the mouse through to its page: the tip belongs
                // to the frame's area of the page instead.
                tool.uFlags = TTF_SUBCLASS;
                tool.uId = static_cast<UINT_PTR>(id);
                tool.rect = rectOnParent(w);
            } else {
                tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
                tool.uId = reinterpret_cast<UINT_PTR>(w);
            }
            SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void SetupWindow::showPage(int index)
{
    for (int i = 0; i < 2; ++i)
        ShowWindow(m_pages[i], i == index ? SW_SHOW : SW_HIDE);
}

HWND SetupWindow::item(int id) const
{
    if (HWND w = GetDlgItem(m_dialog, id))
        return w;
    for (HWND page : m_pages) {
        if (HWND w = GetDlgItem(page, id))
            return w;
    }
    return nullptr;
}

INT_PTR SetupWindow::handle(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return TRUE;
    case WM_HSCROLL:
        if (lp)
            scroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
        return colour(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_DRAWITEM:
        drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
    case WM_NOTIFY: {
        const auto* n = reinterpret_cast<const NMHDR*>(lp);
        if (n->hwndFrom == m_tab && n->code == TCN_SELCHANGE)
            showPage(static_cast<int>(SendMessageW(m_tab, TCM_GETCURSEL, 0, 0)));
        return FALSE;
    }
    case WM_CLOSE:
        // The window's own close command closes at once, without the question.
        if (window == m_dialog)
            end();
        return TRUE;
    case 0x02E0: // WM_DPICHANGED: the dialog moved to a monitor of another dpi.
        if (window == m_dialog) {
            layout(LOWORD(wp), false);
            SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, m_dpi, 96));
            // The frame's tip is an area of its page, which moved with it.
            HWND frame = item(IDC_FRAME1);
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.hwnd = GetParent(frame);
            tool.uId = IDC_FRAME1;
            tool.rect = rectOnParent(frame);
            SendMessageW(m_tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void SetupWindow::command(int id, int code, HWND control)
{
    const SetupControls& c = m_setup.controls();
    if (id >= IDC_OPTBG0 && id < IDC_OPTBG0 + 3) {
        const int i = id - IDC_OPTBG0;
        if (code == BN_CLICKED && isChecked(control) && c.OptBG != i)
            forward([&] { m_setup.OptBG_Click(i); });
    } else if (id >= IDC_CHKMIDI0 && id < IDC_CHKMIDI0 + 10) {
        if (code == BN_CLICKED)
            forward([&] { m_setup.chkMidi_Click(id - IDC_CHKMIDI0, isChecked(control) ? 1 : 0); });
    } else if (id >= IDC_CMDTEST0 && id < IDC_CMDTEST0 + 10) {
        if (code == BN_CLICKED)
            forward([&] { m_setup.cmdTest_Click(id - IDC_CMDTEST0); });
    } else if (id == IDC_CBOSOUNDOFF) {
        // A choice from the list: confirmed in the open list, or stepped to
        // with the arrow keys while it is closed. Typed text is no choice.
        const bool dropped = SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped)) {
            const auto sel = SendMessageW(control, CB_GETCURSEL, 0, 0);
            if (sel >= 0 && static_cast<std::size_t>(sel) < soundOffItems().size())
                forward([&] { m_setup.cboSoundOff_Click(soundOffItems()[static_cast<std::size_t>(sel)]); });
        }
    } else if (id == IDC_LIST1) {
        if (code == LBN_SELCHANGE) {
            const auto sel = SendMessageW(control, LB_GETCURSEL, 0, 0);
            forward([&] { m_setup.List1_Click(static_cast<int>(sel)); });
        }
    } else if (code == BN_CLICKED) {
        // Escape acts as the Close button, so an empty list is still asked
        // about; Enter with no button focused (IDOK) presses nothing.
        if (id == IDC_CMDOK || id == IDCANCEL) {
            closeFromButton();
            return;
        }
        using Click = void (Setup::*)();
        using Check = void (Setup::*)(int);
        static const std::pair<int, Click> buttons[] = {
            {IDC_COMMAND1, &Setup::Command1_Click}, {IDC_CMDRESTORE, &Setup::cmdRestore_Click},
            {IDC_CMDADD, &Setup::CmdAdd_Click},     {IDC_CMDCLEAR, &Setup::cmdClear_Click},
            {IDC_CMDDELETE, &Setup::CmdDelete_Click}, {IDC_CMDABOUT, &Setup::cmdAbout_Click},
            {IDC_CMDHELP, &Setup::cmdHelp_Click}};
        static const std::pair<int, Check> checks[] = {{IDC_CHKCALENDAR, &Setup::chkCalendar_Click},
                                                      {IDC_CHKFITLARGE, &Setup::chkFitLarge_Click},
                                                      {IDC_CHKMUSIC, &Setup::chkMusic_Click}};
        for (const auto& [button, click] : buttons) {
            if (id == button)
                forward([&] { (m_setup.*click)(); });
        }
        for (const auto& [box, check] : checks) {
            if (id == box)
                forward([&] { (m_setup.*check)(isChecked(control) ? 1 : 0); });
        }
    }
}

void SetupWindow::scroll(HWND bar, int code)
{
    const bool delay = GetDlgCtrlID(bar) == IDC_HSBDELAY;
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &si);
    const SetupControls& c = m_setup.controls();
    const int current = delay ? c.hsbDelay : c.hsbMouseS;
    int value = current;
    switch (code) {
    case SB_LINELEFT:
    case SB_PAGELEFT: // small and large step are both 1
        value = current - 1;
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        value = current + 1;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        value = si.nTrackPos;
        break;
    case SB_LEFT:
        value = si.nMin;
        break;
    case SB_RIGHT:
        value = si.nMax;
        break;
    default:
        return;
    }
    value = std::clamp(value, si.nMin, si.nMax);
    if (value == current)
        return;
    SetScrollPos(bar, SB_CTL, value, TRUE);
    forward([&] {
        if (delay)
            m_setup.hsbDelay_Change(value);
        else
            m_setup.hsbMouseS_Change(value);
    });
}

INT_PTR SetupWindow::colour(HDC dc, HWND control)
{
    // The picture list, the mouse value and the combo's field and list are
    // drawn on navy; everything else keeps the system's colours.
    const bool list = control == m_list;
    if (!list && control != m_txtMouseS && control != m_comboList && GetParent(control) != m_combo)
        return FALSE;
    SetTextColor(dc, list ? kYellow : kPalePink);
    SetBkColor(dc, kNavy);
    return reinterpret_cast<INT_PTR>(m_navy);
}

void SetupWindow::drawButton(const DRAWITEMSTRUCT& d)
{
    RECT r = d.rcItem;
    const bool pressed = (d.itemState & ODS_SELECTED) != 0;
    FillRect(d.hDC, &r, m_cyan);
    DrawEdge(d.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    wchar_t text[64] = {};
    GetWindowTextW(d.hwndItem, text, 64);
    const bool bold = d.CtlID == IDC_CMDHELP || d.CtlID == IDC_CMDOK;
    HGDIOBJ oldFont = SelectObject(d.hDC, bold ? m_bold : m_font);
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, GetSysColor(COLOR_BTNTEXT));
    if (pressed)
        OffsetRect(&r, 1, 1);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (d.itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;
    DrawTextW(d.hDC, text, -1, &r, format);
    SelectObject(d.hDC, oldFont);
    if (d.itemState & ODS_FOCUS) {
        InflateRect(&r, -4, -4);
        DrawFocusRect(d.hDC, &r);
    }
}

template <class F> void SetupWindow::forward(F handler)
{
    handler();
    refresh();
}

void SetupWindow::refresh()
{
    const SetupControls& c = m_setup.controls();
    HWND list = m_list;
    if (m_shownListVersion != m_setup.listVersion()) {
        m_shownListVersion = m_setup.listVersion();
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        SendMessageW(list, LB_INITSTORAGE, c.List1.size(), static_cast<LPARAM>(c.List1.size() * 64));
        HDC dc = GetDC(list);
        HGDIOBJ oldFont = SelectObject(dc, m_font);
        LONG widest = 0;
        for (const std::string& path : c.List1) {
            const std::wstring text = widen(path);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            widest = std::max(widest, extent.cx);
        }
        SelectObject(dc, oldFont);
        ReleaseDC(list, dc);
        // A long path scrolls sideways rather than being cut off.
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
    if (SendMessageW(list, LB_GETCURSEL, 0, 0) != c.ListIndex)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(c.ListIndex), 0);

    setText(item(IDC_LBLNUM), widen(c.lblNum));
    setText(item(IDC_LBLDELAY), widen(c.lblDelay));
    setText(item(IDC_TXTMOUSES), widen(c.txtMouseS));
    for (int i = 0; i < 3; ++i)
        setCheck(item(IDC_OPTBG0 + i), c.OptBG == i);
    for (auto [id, value] : {std::pair{IDC_HSBDELAY, c.hsbDelay}, std::pair{IDC_HSBMOUSES, c.hsbMouseS}}) {
        HWND bar = item(id);
        if (GetScrollPos(bar, SB_CTL) != value)
            SetScrollPos(bar, SB_CTL, value, TRUE);
    }
    setCheck(item(IDC_CHKCALENDAR), c.chkCalendar == 1);
    setCheck(item(IDC_CHKFITLARGE), c.chkFitLarge == 1);
    setCheck(item(IDC_CHKMUSIC), c.chkMusic == 1);
    for (int i = 0; i < 10; ++i)
        setCheck(item(IDC_CHKMIDI0 + i), c.chkMidi[static_cast<std::size_t>(i)] == 1);
    // Leave text the user is typing alone unless the stored choice changed.
    if (m_shownSoundOff != c.cboSoundOff) {
        m_shownSoundOff = c.cboSoundOff;
        HWND combo = m_combo;
        const auto& items = soundOffItems();
        const auto found = std::find(items.begin(), items.end(), c.cboSoundOff);
        const WPARAM index = found == items.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found - items.begin());
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        SetWindowTextW(combo, widen(c.cboSoundOff).c_str());
        SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
    }
}

void SetupWindow::closeFromButton()
{
    if (m_setup.cmdOK_Click())
        end();
}

void SetupWindow::end()
{
    if (!m_unloaded) {
        m_unloaded = true;
        m_setup.Form_Unload();
    }
    EndDialog(m_dialog, 0);
}

} // namespace quillmere::win32
