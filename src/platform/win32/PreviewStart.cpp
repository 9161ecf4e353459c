// The preview on Windows: the built-in still picture in a child window of the
// host's preview area, sized to it. Lives until the host destroys its window,
// which destroys ours with it.
#include "Win32Modes.h"

#include <objbase.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MessageLoop.h"
#include "WicPicture.h"
#include "startup/PreviewForm.h"

namespace quillmere::win32 {

namespace {

constexpr wchar_t kPreviewClass[] = L"QuillmerePreview";
constexpr UINT_PTR kHostWatch = 1;

class Win32PreviewHost final : public PreviewHost {
public:
    explicit Win32PreviewHost(HINSTANCE instance) : m_instance(instance) { loadPicture(); }

    std::optional<ScreenRect> clientRect(std::int64_t parent) override
    {
        RECT r{};
        HWND host = toHwnd(parent);
        if (!IsWindow(host) || !GetClientRect(host, &r))
            return std::nullopt;
        return ScreenRect{0, 0, r.right, r.bottom};
    }
    void createWindow() override
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Win32PreviewHost::windowProc;
        wc.hInstance = m_instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPreviewClass;
        RegisterClassExW(&wc);
        m_hwnd = CreateWindowExW(0, kPreviewClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, m_instance, this);
    }
    void setCaption(const std::string& caption) override
    {
        SetWindowTextW(m_hwnd, std::wstring(caption.begin(), caption.end()).c_str());
    }
    void embedInto(std::int64_t parent) override
    {
        HWND host = toHwnd(parent);
        // The child bit set, the rest kept, but for the pop-up bit this window
        // was made with to have no frame: a child and a pop-up at once is no
        // child to Windows.
        SetWindowLongW(m_hwnd, GWL_STYLE, (GetWindowLongW(m_hwnd, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
        SetParent(m_hwnd, host);
        SetWindowLongPtrW(m_hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(host));
        m_host = host;
    }
    void placeAndShow(std::int32_t width, std::int32_t height) override
    {
        SetWindowPos(m_hwnd, HWND_TOP, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Our window goes when the host's does; a look now and then also
        // ends a preview whose destruction never reached us.
        SetTimer(m_hwnd, kHostWatch, 250, nullptr);
    }

    void setForm(PreviewForm* form) { m_form = form; }

private:
    static HWND toHwnd(std::int64_t handle) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(handle)); }

    void loadPicture()
    {
        HRSRC res = FindResourceW(m_instance, L"PREVIEW", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        HGLOBAL data = res ? LoadResource(m_instance, res) : nullptr;
        const void* bytes = data ? LockResource(data) : nullptr;
        if (!bytes)
            return;
        const auto size = SizeofResource(m_instance, res);
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        constexpr long long kMaxPixels = 1 << 24;
        m_picture = finishDecoded(decodePictureBytes(bytes, size, DecodeRequest(kMaxPixels)),
                                  std::vector<std::uint8_t>(first, first + size), kMaxPixels);
    }

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<Win32PreviewHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        switch (msg) {
        case WM_PAINT:
            if (self) {
                self->paint(hwnd);
                return 0;
            }
            break;
        case WM_TIMER:
            if (self && wp == kHostWatch)
                self->watchHost();
            return 0;
        case WM_MOUSEACTIVATE:
            // A click into the preview leaves the focus with the host dialog.
            return MA_NOACTIVATE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    void watchHost()
    {
        RECT r{};
        if (!IsWindow(m_host) || !GetClientRect(m_host, &r)) {
            PostQuitMessage(0);
            return;
        }
        if (m_form)
            m_form->hostResized(r.right, r.bottom);
    }

    void paint(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        if (!m_picture.pixels.empty()) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = m_picture.width;
            info.bmiHeader.biHeight = m_picture.height; // bottom row first
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            // Unscaled from the top-left corner; what does not fit is cut off.
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(m_picture.width), static_cast<DWORD>(m_picture.height), 0,
                              0, 0, static_cast<UINT>(m_picture.height), m_picture.pixels.data(), &info,
                              DIB_RGB_COLORS);
        }
        EndPaint(hwnd, &ps);
    }

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    HWND m_host = nullptr;
    PreviewForm* m_form = nullptr;
    Picture m_picture;
};

} // namespace

int runPreview(HINSTANCE instance, std::int64_t parent)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Win32PreviewHost window(instance);
    PreviewForm form(window);
    window.setForm(&form);
    if (!form.start(parent))
        return 0;
    return runMessageLoop();
}

} // namespace quillmere::win32
