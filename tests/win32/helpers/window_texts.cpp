// Reads what a dialog says without comparing pixels, for the end-to-end
// tests. "window_texts TITLE" prints the text of every control of the
// top-level window with that title, one line each (a label's progress, an
// edit box's contents); "window_texts --focus" prints the title of the
// window in the foreground and the class of the control that has the
// keyboard there, so a test types only once its keys have somewhere to go.
// Exit status 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void printUtf8(const wchar_t* text)
{
    char bytes[4096];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr) > 0)
        std::printf("%s\n", bytes);
}

BOOL CALLBACK printText(HWND control, LPARAM)
{
    // WM_GETTEXT itself: GetWindowText of another process's window gives
    // its caption, not what an edit box holds now.
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            5000, &length) &&
        length > 0)
        printUtf8(text);
    return TRUE;
}

int printFocus()
{
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        return 1;
    wchar_t title[256] = L"", focusClass[256] = L"";
    GetWindowTextW(foreground, title, static_cast<int>(std::size(title)));
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) && info.hwndFocus)
        GetClassNameW(info.hwndFocus, focusClass, static_cast<int>(std::size(focusClass)));
    printUtf8(title);
    printUtf8(focusClass);
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring arg = args && count > 1 ? args[1] : L"";
    LocalFree(args);
    int status = 0;
    if (arg == L"--focus") {
        status = printFocus();
    } else if (HWND window = FindWindowW(nullptr, arg.c_str())) {
        // Every descendant: a tab's pages are children of the dialog too.
        EnumChildWindows(window, printText, 0);
    } else {
        status = 1;
    }
    std::fflush(stdout);
    return status;
}
