// Stands in for the system telling the saver that the displays changed:
// prints the monitors as this process now sees them, one "L T R B" line each
// (the primary first), then sends WM_DISPLAYCHANGE to the saver's window.
// With "--list" it only prints. Exit status 1 when no saver window is there.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK printMonitor(HMONITOR monitor, HDC, LPRECT r, LPARAM)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    std::printf("%ld %ld %ld %ld%s\n", r->left, r->top, r->right, r->bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
    return TRUE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR args, int)
{
    EnumDisplayMonitors(nullptr, nullptr, printMonitor, 0);
    std::fflush(stdout);
    if (args && std::wcscmp(args, L"--list") == 0)
        return 0;
    HWND saver = FindWindowW(L"QuillmereSaver", nullptr);
    if (!saver)
        return 1;
    SendMessageW(saver, WM_DISPLAYCHANGE, 32, MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    return 0;
}
