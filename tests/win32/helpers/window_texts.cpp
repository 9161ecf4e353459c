// Prints the text of every control of the top-level window whose title is
// the argument, one line each, so a test can read what a dialog says (a
// label's progress, say) without comparing pixels. Exit status 1 when no
// such window is there.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK printText(HWND control, LPARAM)
{
    wchar_t text[1024];
    if (GetWindowTextW(control, text, static_cast<int>(std::size(text))) > 0) {
        char bytes[4096];
        const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
        if (n > 0)
            std::printf("%s\n", bytes);
    }
    return TRUE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    HWND window = args && count > 1 ? FindWindowW(nullptr, args[1]) : nullptr;
    LocalFree(args);
    if (!window)
        return 1;
    // Every descendant: a tab's pages are children of the dialog too.
    EnumChildWindows(window, printText, 0);
    std::fflush(stdout);
    return 0;
}
