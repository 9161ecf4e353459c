/*
 * Shows the settings form as a modal Win32 dialog, turning the rows of setupForm into native
 * controls and leaving the decisions to m_setup. run opens an empty dialog, whose initialisation
 * message leads to init: it makes the controls, sizes them for the dpi, loads the settings and
 * fills the controls in. From then on an event is matched to its row by window handle and passed
 * through forward, which calls m_setup, writes its state back to the controls and keeps the
 * folder-scan timer in step. The dialog and its tab pages share one dialog procedure and one
 * object. State flows one way after an event, from m_setup to the windows, so a control never
 * holds the authoritative value.
 */
#include "SetupWindow.h"

#include "WicPicture.h"

#include <commctrl.h>

#include <algorithm>
#include <tuple>

#include "AnsiText.h"

namespace quillmere::win32 {

namespace {

// The controls' ids: the row's place in the form, past the ids the dialog
// manager keeps for itself (IDOK, IDCANCEL, ...).
constexpr int kFirstId = 1000;
// The timer that reads a chosen folder in slices.
constexpr UINT_PTR kScanTimer = 1;

COLORREF rgb(FormColour c)
{
    return RGB(c.r, c.g, c.b);
}

// What CreateWindowExW needs for one row. A null name means that the row gets no window from
// windowClass.
struct WindowClass {
    const wchar_t* name;
    DWORD style;
    // A bordered field gets the sunken edge a dialog template would give it.
    DWORD exStyle = 0;
};

// The native control for a row of the form, and its styles.
WindowClass windowClass(const FormControl& c)
{
    const DWORD align = c.align == Align::Centre ? 1u : c.align == Align::Right ? 2u : 0u;
    switch (c.kind) {
    case ControlKind::Tabs: return {WC_TABCONTROLW, static_cast<DWORD>(WS_TABSTOP | WS_CLIPSIBLINGS)};
    case ControlKind::Frame: return {L"Button", static_cast<DWORD>(BS_GROUPBOX)};
    case ControlKind::Label:
        // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2; a label with a
        // tooltip must hear the mouse.
        return {L"Static", align | (c.wraps ? 0u : static_cast<DWORD>(SS_CENTERIMAGE)) |
                               (c.tooltip.empty() ? 0u : static_cast<DWORD>(SS_NOTIFY))};
    case ControlKind::Button:
        // A coloured button is drawn by the dialog: the system's ignore the colour.
        return {L"Button", static_cast<DWORD>(c.back ? BS_OWNERDRAW : BS_PUSHBUTTON) | WS_TABSTOP};
    case ControlKind::Option: return {L"Button", static_cast<DWORD>(BS_AUTORADIOBUTTON) | WS_TABSTOP};
    case ControlKind::Check:
        return {L"Button", static_cast<DWORD>(BS_AUTOCHECKBOX) | WS_TABSTOP |
                               (c.caption.find('\n') != std::string_view::npos ? static_cast<DWORD>(BS_MULTILINE) : 0u)};
    case ControlKind::ScrollBar: return {L"ScrollBar", static_cast<DWORD>(SBS_HORZ) | WS_TABSTOP};
    case ControlKind::TextBox:
        // ES_LEFT, ES_CENTER and ES_RIGHT are 0, 1 and 2.
        return {L"Edit", align | static_cast<DWORD>(ES_AUTOHSCROLL) | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::ListBox:
        return {L"ListBox", static_cast<DWORD>(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT) | WS_VSCROLL | WS_HSCROLL |
                                WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::Combo:
        return {L"ComboBox", static_cast<DWORD>(CBS_DROPDOWN | CBS_AUTOHSCROLL) | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Form:
    case ControlKind::Page:
    case ControlKind::Panel: break;
    }
    // Form and Page rows are dealt with by createControls before it asks for a class, so in
    // practice a Panel row is what ends here.
    return {nullptr, 0};
}

// An extended-style-free dialog template with no controls: the controls are
// made from the form once the window exists.
std::vector<WORD> emptyTemplate(DWORD style, DWORD exStyle)
{
    // The layout is that of a DLGTEMPLATE written as 16-bit words: two for each style, low word
    // first, then the item count, x, y, cx and cy, then three empty entries. That makes 4 + 5 + 3
    // = 12 words. The style passed in must not contain DS_SETFONT, because the dialog manager
    // would then read font data past the end.
    std::vector<WORD> t;
    for (DWORD d : {style, exStyle}) {
        t.push_back(LOWORD(d));
        t.push_back(HIWORD(d));
    }
    // No items, a place the layout replaces, then no menu, the dialog class
    // and no title.
    t.insert(t.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    return t;
}

// The function is looked up at run time, so the program still starts where user32 does not export
// it. Both a missing function and a result of 0 fall through to the dpi of the device context, and
// 96 is the last resort.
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

// The caller owns the font and must delete it. Twips are 1440 to the inch, so an em of 180 twips
// at 96 dpi comes to 12 pixels, passed as -12.
HFONT formFont(int dpi, bool bold)
{
    // A negative height asks for the em height.
    return CreateFontW(-twipsToPixels(kFormFont.emTwips, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, widen(kFormFont.family).c_str());
}

bool isChecked(HWND control)
{
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sets a window's text only when it differs, so a refresh does not flicker.
void setText(HWND window, const std::wstring& text)
{
    // The length leaves out the terminating null, so the buffer has one character more and is cut
    // back before the comparison. For "Help" n is 4, five characters are read into, and four are
    // compared; with the null left in, equal texts would always differ.
    const int n = GetWindowTextLengthW(window);
    std::wstring current(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(window, current.data(), n + 1);
    current.resize(static_cast<std::size_t>(n));
    if (current != text)
        SetWindowTextW(window, text.c_str());
}

// Gives the window's rectangle in its parent's client coordinates, the form in which a tooltip
// area is stated. Mapping two points at once converts both corners of the rectangle.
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
    // The types offered are those this system's WIC decoders report.
    : m_instance(instance), m_setup(store, m_host, player, files, std::move(folder), m_names,
                                    PictureTypes(wicPictureEndings()))
{
}

// end also calls Form_Unload, so after a normal close this is the second call and Form_Unload has
// to tolerate it. The fonts and brushes go last: the modal loop in run has returned by then, and
// no control is left that draws with them.
SetupWindow::~SetupWindow()
{
    m_setup.Form_Unload();
    for (HFONT f : {m_font, m_bold}) {
        if (f)
            DeleteObject(f);
    }
    for (const auto& [c, brush] : m_brushes)
        DeleteObject(brush);
}

// Blocks until end calls EndDialog. The object's address travels as the creation parameter, which
// is how dialogProc finds its way back to it.
void SetupWindow::run()
{
    const std::vector<WORD> dialog =
        emptyTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0);
    DialogBoxIndirectParamW(m_instance, reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr, dialogProc,
                            reinterpret_cast<LPARAM>(this));
}

// Serves the dialog and its pages alike. Messages that arrive before WM_INITDIALOG find no stored
// pointer and get the default handling.
INT_PTR CALLBACK SetupWindow::dialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_INITDIALOG) {
        // Stored before init runs, because making and filling the controls already sends messages
        // back through this procedure.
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

// Builds the windows in form order, without position or size; layout gives them both. The order of
// rows matters: the Tabs row has to precede the pages, which are inserted into m_tab, and a page
// has to precede the controls it holds, or the lookup in m_pages throws.
void SetupWindow::createControls()
{
    // WS_EX_CONTROLPARENT lets the Tab key and the dialog manager's searches go into a page
    // instead of treating it as a single control.
    const std::vector<WORD> page = emptyTemplate(DS_CONTROL | WS_CHILD, WS_EX_CONTROLPARENT);
    const auto form = setupForm();
    std::string_view previousParent;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const FormControl& c = form[i];
        if (c.kind == ControlKind::Form) {
            SetWindowTextW(m_dialog, widen(c.caption).c_str());
            continue;
        }
        if (c.kind == ControlKind::Page) {
            TCITEMW tab{};
            std::wstring caption = widen(c.caption);
            tab.mask = TCIF_TEXT;
            tab.pszText = caption.data();
            // The tab is inserted at the current count of pages and the page is appended right
            // after, so tab index and page index stay equal. showPage relies on that.
            SendMessageW(m_tab, TCM_INSERTITEMW, m_pages.size(), reinterpret_cast<LPARAM>(&tab));
            m_pages.push_back(CreateDialogIndirectParamW(m_instance, reinterpret_cast<const DLGTEMPLATE*>(page.data()),
                                                         m_dialog, dialogProc, reinterpret_cast<LPARAM>(this)));
            continue;
        }
        const WindowClass wc = windowClass(c);
        if (!wc.name)
            continue; // a panel only groups its controls
        const int pageIndex = pageOf(c);
        // A negative page index means that the control sits on the dialog itself, as the button
        // row does.
        HWND parent = pageIndex < 0 ? m_dialog : m_pages.at(static_cast<std::size_t>(pageIndex));
        // A new group at each frame and wherever the holder changes: the
        // arrow keys move among option buttons of one frame only.
        const bool group = c.kind == ControlKind::Frame || c.parent != previousParent;
        previousParent = c.parent;
        // The id is kFirstId plus the row index, so row 5 gets 1005. Events are matched by window
        // handle rather than by id; the ids only need to keep clear of IDOK and IDCANCEL.
        HWND w = CreateWindowExW(wc.exStyle, wc.name, widen(c.caption).c_str(),
                                 WS_CHILD | WS_VISIBLE | wc.style | (group ? WS_GROUP : 0u), 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + static_cast<int>(i))),
                                 m_instance, nullptr);
        // Keeps the address of the row, not a copy, so the rows behind setupForm must outlive this
        // object.
        m_controls.push_back({&c, w});
        if (c.kind == ControlKind::Tabs)
            m_tab = w;
        else if (c.kind == ControlKind::ListBox)
            m_list = w;
        else if (c.kind == ControlKind::Combo)
            m_combo = w;
        if (c.kind == ControlKind::ScrollBar) {
            const ScrollRange range = scrollRange(c.name);
            // A page size of 0 lets the thumb reach range.max itself; with a larger page the bar
            // would stop short of it. The position starts at the minimum until refresh sets the
            // real one.
            SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE | SIF_POS, range.min, range.max, 0, range.min, 0};
            SetScrollInfo(w, SB_CTL, &bar, FALSE);
        }
        // One brush for each distinct background colour, kept for the life of the object: colour
        // hands these to the system, which goes on using them after the message returns.
        if (c.back && std::none_of(m_brushes.begin(), m_brushes.end(), [&](const auto& b) { return b.first == *c.back; }))
            m_brushes.emplace_back(*c.back, CreateSolidBrush(rgb(*c.back)));
    }
}

// The steps depend on their order. m_dialog is set first so that the pages' own initialisation is
// recognised, layout precedes addTooltips because a frame's tip records its rectangle, and the
// settings load once there are controls for refresh to fill.
void SetupWindow::init(HWND dialog)
{
    m_dialog = dialog;
    createControls();
    // The combo box is unsorted, so an item's index in it is its index in soundOffItems. The
    // choice handler and refresh both count on this.
    for (const std::string& text : soundOffItems())
        SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(text).c_str()));
    // The open list of a combo box is not a child of it, so its handle is fetched here for colour
    // to recognise.
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (GetComboBoxInfo(m_combo, &combo))
        m_comboList = combo.hwndList;
    // The tab order follows the windows' order: the pages at the top, then
    // the button row, then the tab control at the bottom makes the cycle
    // tab control, page, About, Help, Close; and the tab control, drawn
    // first, never paints over the page.
    SetWindowPos(m_tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND page : m_pages)
        SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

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

// Fits fonts, dialog, controls and pages to a dpi. It runs once with centre set when the dialog
// opens, and again without it when the dpi changes.
void SetupWindow::layout(int dpi, bool centre)
{
    m_dpi = dpi;
    for (HFONT f : {m_font, m_bold}) {
        if (f)
            DeleteObject(f);
    }
    m_font = formFont(dpi, false);
    m_bold = formFont(dpi, true);
    for (const Control& c : m_controls)
        SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(c.row->bold ? m_bold : m_font), FALSE);

    // The client area at its twips, the frame around it.
    const TwipsRect& size = setupForm().front().rect;
    // Form sizes are the client area in twips: a width of 7200 gives 480 pixels at 96 dpi and 720
    // at 144. The caption and border are added around that.
    RECT frame{0, 0, twipsToPixels(size.cx, dpi), twipsToPixels(size.cy, dpi)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(m_dialog, GWL_EXSTYLE)));
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int x = 0, y = 0;
    if (centre) {
        std::vector<Monitor> monitors;
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
                MONITORINFO info{sizeof info, {}, {}, 0};
                if (GetMonitorInfoW(monitor, &info)) {
                    // The work area leaves out the taskbar, so the dialog is not placed by the
                    // full size of the monitor. A monitor whose details cannot be read is left out
                    // of the list.
                    const RECT& r = info.rcWork;
                    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
                        {{r.left, r.top, r.right - r.left, r.bottom - r.top}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&monitors));
        POINT pointer{};
        GetCursorPos(&pointer);
        std::tie(x, y) = dialogPosition(monitors, pointer.x, pointer.y, w, h);
    } else {
        // On a change of dpi the dialog keeps its top left corner; x and y stay 0 and are ignored.
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(m_dialog, nullptr, x, y, w, h, flags);

    for (const Control& c : m_controls) {
        const TwipsRect r = rectOnPage(*c.row);
        // A combo box's window reaches down over its open list.
        const int cy = c.row->dropCy ? c.row->dropCy : r.cy;
        SetWindowPos(c.window, nullptr, twipsToPixels(r.x, dpi), twipsToPixels(r.y, dpi), twipsToPixels(r.cx, dpi),
                     twipsToPixels(cy, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The pages fill the tab control's display area.
    RECT display;
    // Comes after the tab control has its new font and size, since both decide how much room the
    // tabs leave. The result is in the tab control's coordinates and is then mapped to the
    // dialog's, because the pages are children of the dialog.
    GetClientRect(m_tab, &display);
    SendMessageW(m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(m_tab, m_dialog, reinterpret_cast<POINT*>(&display), 2);
    for (HWND page : m_pages)
        SetWindowPos(page, nullptr, display.left, display.top, display.right - display.left,
                     display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetupWindow::addTooltips()
{
    // Setting a width also makes long tips wrap into several lines. The 320 pixels are meant at 96
    // dpi and become 480 at 144.
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, m_dpi, 96));
    for (const Control& c : m_controls) {
        if (c.row->tooltip.empty())
            continue;
        std::wstring text = widen(c.row->tooltip);
        TTTOOLINFOW tool{};
        // The size without the last reserved field, which older versions of the common controls
        // accept too; they refuse the full structure.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = GetParent(c.window);
        tool.lpszText = text.data();
        if (c.row->kind == ControlKind::Frame) {
            // A frame lets the mouse through to its page: the tip belongs
            // to the frame's area of the page instead.
            tool.uFlags = TTF_SUBCLASS;
            tool.uId = reinterpret_cast<UINT_PTR>(c.window);
            tool.rect = rectOnParent(c.window);
        } else {
            // The tool is the window itself, so this tip follows when the control moves and needs
            // no update after a new layout.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.uId = reinterpret_cast<UINT_PTR>(c.window);
        }
        SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Must run after layout, when the frames have their new places. The pair of hwnd and uId has to be
// the one given in addTooltips, or the tooltip control does not find the tool.
void SetupWindow::placeFrameTip()
{
    // A frame's tip is an area of its page, which moved with it.
    for (const Control& c : m_controls) {
        if (c.row->kind != ControlKind::Frame || c.row->tooltip.empty())
            continue;
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = GetParent(c.window);
        tool.uId = reinterpret_cast<UINT_PTR>(c.window);
        tool.rect = rectOnParent(c.window);
        SendMessageW(m_tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Shows one page and hides the others; an index outside the range, such as -1, hides them all.
void SetupWindow::showPage(int index)
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        ShowWindow(m_pages[i], static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
}

// The pointer goes into m_controls, which stays valid because nothing is added after
// createControls. Null means that the window is none of the form's controls, for example a page.
const SetupWindow::Control* SetupWindow::find(HWND window) const
{
    for (const Control& c : m_controls) {
        if (c.window == window)
            return &c;
    }
    return nullptr;
}

HWND SetupWindow::window(std::string_view name) const
{
    for (const Control& c : m_controls) {
        if (c.row->name == name)
            return c.window;
    }
    return nullptr;
}

// Follows the dialog procedure's convention: TRUE for a message dealt with, FALSE for the default
// handling. The colour messages are the exception, where the returned value is the brush itself.
INT_PTR SetupWindow::handle(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return TRUE;
    case WM_HSCROLL:
        // A null lp would mean a window's own scroll bar rather than a scroll bar control.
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
    case WM_TIMER:
        if (window == m_dialog && wp == kScanTimer)
            forward([&] { m_setup.scanFor(); });
        return TRUE;
    case WM_CLOSE:
        if (window == m_dialog) {
            // The answer is kept and acted on after forward has finished, so that the refresh is
            // done before end unloads the form. command does the same.
            bool close = false;
            forward([&] { close = m_setup.command(DialogCommand::CloseBox); });
            if (close)
                end();
        }
        return TRUE;
    case 0x02E0: // WM_DPICHANGED: the dialog moved to a monitor of another dpi.
        if (window == m_dialog) {
            layout(LOWORD(wp), false);
            SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, m_dpi, 96));
            placeFrameTip();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void SetupWindow::command(int id, int code, HWND control)
{
    // Tested before the lookup, because these ids come from the dialog manager and belong to no
    // control of the form.
    if (id == IDOK || id == IDCANCEL) {
        // Enter with no button holding the focus, and Escape.
        bool close = false;
        forward([&] { close = m_setup.command(id == IDOK ? DialogCommand::EnterKey : DialogCommand::EscapeKey); });
        if (close)
            end();
        return;
    }
    const Control* c = find(control);
    if (!c)
        return;
    switch (c->row->kind) {
    case ControlKind::Button:
        if (code == BN_CLICKED) {
            bool close = false;
            forward([&] { close = m_setup.clicked(*c->row); });
            if (close)
                end();
        }
        break;
    case ControlKind::Option:
    case ControlKind::Check:
        // The automatic button styles have changed the check mark before this notification is
        // sent, so isChecked reads the new state. Setting the mark from refresh sends no click, so
        // there is no loop.
        if (code == BN_CLICKED)
            forward([&] { m_setup.changed(*c->row, isChecked(control) ? 1 : 0); });
        break;
    case ControlKind::ListBox:
        if (code == LBN_SELCHANGE)
            forward([&] { m_setup.changed(*c->row, static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0))); });
        break;
    case ControlKind::Combo: {
        // A choice from the list: confirmed in the open list, or stepped to
        // with the arrow keys while it is closed. Typed text is no choice.
        const bool dropped = SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
        // With the list open, arrow keys only move the highlight and are ignored until the choice
        // is confirmed. Selecting by message, as refresh does, raises neither notification.
        if (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped))
            forward([&] { m_setup.cboSoundOff_Chosen(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0))); });
        break;
    }
    // Text boxes end here, including the change notifications that setText causes when refresh
    // writes to them.
    default: break;
    }
}

// Translates the system's scroll code for m_setup. A scroll bar control does not move its own
// thumb, so it moves when refresh sets the position that m_setup settled on.
void SetupWindow::scroll(HWND bar, int code)
{
    const Control* c = find(bar);
    if (!c)
        return;
    ScrollAction action;
    switch (code) {
    case SB_LINELEFT: action = ScrollAction::LineLess; break;
    case SB_LINERIGHT: action = ScrollAction::LineMore; break;
    case SB_PAGELEFT: action = ScrollAction::PageLess; break;
    case SB_PAGERIGHT: action = ScrollAction::PageMore; break;
    case SB_LEFT: action = ScrollAction::ToMin; break;
    case SB_RIGHT: action = ScrollAction::ToMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: action = ScrollAction::Track; break;
    // Other codes, such as the one that ends a scroll, change nothing.
    default: return;
    }
    // Read from the bar because the message carries only 16 bits of position. The value has
    // meaning for Track; the other actions go by their kind.
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &si);
    forward([&] { m_setup.scrolled(*c->row, action, si.nTrackPos); });
}

INT_PTR SetupWindow::colour(HDC dc, HWND control)
{
    // A combo box's field and open list take the combo box's colours.
    const Control* c = find(control == m_comboList || GetParent(control) == m_combo ? m_combo : control);
    // Without a background colour in the row, FALSE leaves the system's colours in place.
    if (!c || !c->row->back)
        return FALSE;
    if (c->row->fore)
        SetTextColor(dc, rgb(*c->row->fore));
    // This colours the cells behind the text, while the brush returned below fills the rest of the
    // control. Both have to be the same colour or the text stands in a box.
    SetBkColor(dc, rgb(*c->row->back));
    for (const auto& [colour, brush] : m_brushes) {
        if (colour == *c->row->back)
            return reinterpret_cast<INT_PTR>(brush);
    }
    return FALSE;
}

// Paints a button whose row has a background colour, the ones windowClass makes owner-drawn: fill,
// edge, caption, then the focus mark.
void SetupWindow::drawButton(const DRAWITEMSTRUCT& d)
{
    const Control* c = find(d.hwndItem);
    if (!c || !c->row->back)
        return;
    RECT r = d.rcItem;
    const bool pressed = (d.itemState & ODS_SELECTED) != 0;
    HBRUSH back = CreateSolidBrush(rgb(*c->row->back));
    FillRect(d.hDC, &r, back);
    DeleteObject(back);
    DrawEdge(d.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Holds 63 characters and the terminating null; a longer caption is cut.
    wchar_t text[64] = {};
    GetWindowTextW(d.hwndItem, text, 64);
    // The device context is lent by the system, so the earlier font is selected back before
    // returning.
    HGDIOBJ oldFont = SelectObject(d.hDC, c->row->bold ? m_bold : m_font);
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, GetSysColor(COLOR_BTNTEXT));
    // Moves the caption, and the focus rectangle with it, as if pushed in. A pressed button of 100
    // by 30 goes from 0,0,100,30 to 1,1,101,31, and its focus rectangle is 5,5,97,27.
    if (pressed)
        OffsetRect(&r, 1, 1);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Hides the underline of the access key while the system is not showing keyboard cues.
    if (d.itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;
    DrawTextW(d.hDC, text, -1, &r, format);
    SelectObject(d.hDC, oldFont);
    if (d.itemState & ODS_FOCUS) {
        InflateRect(&r, -4, -4);
        DrawFocusRect(d.hDC, &r);
    }
}

// The way by which user actions and scan slices reach m_setup. Calling m_setup directly would
// leave the controls showing old state and a newly started scan without its timer.
template <class F> void SetupWindow::forward(F handler)
{
    handler();
    refresh();
    followScan();
}

// Called after each handler. Setting a timer again under the same id replaces it, so timers do not
// pile up, and the last slice's tick is what stops it.
void SetupWindow::followScan()
{
    // The lowest of messages: input and painting go first.
    if (m_setup.scanning())
        SetTimer(m_dialog, kScanTimer, USER_TIMER_MINIMUM, nullptr);
    else
        KillTimer(m_dialog, kScanTimer);
}

void SetupWindow::refreshList()
{
    const SetupControls& c = m_setup.controls();
    HWND list = m_list;
    // Refilling is slow for a long list and loses the scroll position, so it happens only when the
    // version has moved on.
    if (m_shownListVersion != m_setup.listVersion()) {
        m_shownListVersion = m_setup.listVersion();
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        // A hint that reserves memory in advance, at 64 bytes for each path: 200 paths ask for
        // 12800. Longer paths still fit.
        SendMessageW(list, LB_INITSTORAGE, c.List1.size(), static_cast<LPARAM>(c.List1.size() * 64));
        HDC dc = GetDC(list);
        // A fresh device context has the system font selected, so the list's own font is needed
        // for the widths to be right.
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
    // Emptying the list drops its selection, which is restored here. An index of -1 equals what
    // the list reports when nothing is selected, and setting it clears the selection.
    if (SendMessageW(list, LB_GETCURSEL, 0, 0) != c.ListIndex)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(c.ListIndex), 0);
}

// Brings the controls in line with m_setup. It runs after each forwarded event, so most values are
// compared first and written only if they differ.
void SetupWindow::refresh()
{
    refreshList();
    for (const Control& c : m_controls) {
        const Setup::Shown shown = m_setup.shown(*c.row);
        if ((IsWindowEnabled(c.window) != FALSE) != shown.enabled) {
            // A disabled window keeps no keyboard: the focus goes to the tab
            // control, where Escape still reaches the dialog.
            if (!shown.enabled && GetFocus() == c.window)
                SetFocus(m_tab);
            EnableWindow(c.window, shown.enabled);
        }
        switch (c.row->kind) {
        case ControlKind::Label:
        case ControlKind::TextBox:
            // A row without a text leaves what the window shows alone.
            if (shown.text)
                setText(c.window, widen(*shown.text));
            break;
        case ControlKind::Option:
        case ControlKind::Check: setCheck(c.window, shown.value == 1); break;
        case ControlKind::ScrollBar:
            if (GetScrollPos(c.window, SB_CTL) != shown.value)
                SetScrollPos(c.window, SB_CTL, shown.value, TRUE);
            break;
        case ControlKind::Combo: {
            // When set returns false, the selection and the field stay as they are, with whatever
            // has been typed into the field.
            if (!m_soundOffEcho.set(shown.text))
                break;
            const std::string now = shown.text.value_or("");
            const auto& items = soundOffItems();
            const auto found = std::find(items.begin(), items.end(), now);
            // A text that is not among the items gives -1, which selects nothing; the second item
            // gives 1.
            const WPARAM index =
                found == items.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found - items.begin());
            // Has to come before the text is set, because changing the selection rewrites the
            // field, and -1 empties it.
            SendMessageW(c.window, CB_SETCURSEL, index, 0);
            SetWindowTextW(c.window, widen(now).c_str());
            // A start of -1 removes the highlight from the text just written.
            SendMessageW(c.window, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
            break;
        }
        default: break;
        }
    }
}

// Unloads while the controls still exist. EndDialog only marks the dialog as finished; it is
// destroyed after the current message has been handled.
void SetupWindow::end()
{
    m_setup.Form_Unload();
    EndDialog(m_dialog, 0);
}

} // namespace quillmere::win32
