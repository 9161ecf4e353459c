// Stands in for the display settings' preview area in the end-to-end tests:
// a magenta top-level window of the given size and place. Writes its handle
// (decimal) to a file, then keeps writing what its child windows are to
// HANDLE-FILE.children ("<visible> <left> <top> <width> <height>" per child,
// relative to the host), and destroys the window once a stop file appears.
// Usage: preview_host W H X Y HANDLE-FILE STOP-FILE
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring g_stopFile;
std::wstring g_childrenFile;

void reportChildren(HWND host)
{
    std::string text;
    EnumChildWindows(
        host,
        [](HWND child, LPARAM out) -> BOOL {
            RECT r{};
            GetWindowRect(child, &r);
            MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
            char line[96];
            std::snprintf(line, sizeof line, "%d %ld %ld %ld %ld\n", IsWindowVisible(child) ? 1 : 0, r.left, r.top,
                          r.right - r.left, r.bottom - r.top);
            *reinterpret_cast<std::string*>(out) += line;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    const std::wstring temp = g_childrenFile + L".new";
    if (FILE* f = _wfopen(temp.c_str(), L"w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
        MoveFileExW(temp.c_str(), g_childrenFile.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_TIMER:
        if (GetFileAttributesW(g_stopFile.c_str()) != INVALID_FILE_ATTRIBUTES)
            DestroyWindow(hwnd);
        else
            reportChildren(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 7)
        return 2;
    const int w = _wtoi(argv[1]), h = _wtoi(argv[2]), x = _wtoi(argv[3]), y = _wtoi(argv[4]);
    g_stopFile = argv[6];
    g_childrenFile = std::wstring(argv[5]) + L".children";

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = hostProc;
    wc.hInstance = instance;
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 255));
    wc.lpszClassName = L"PreviewHost";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, L"PreviewHost", L"Preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w,
                                h, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    SetTimer(hwnd, 1, 100, nullptr);

    FILE* out = _wfopen(argv[5], L"w");
    if (!out)
        return 1;
    std::fprintf(out, "%lld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(hwnd)));
    std::fclose(out);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
