// The executable's entry on Windows: hands the command text to the core's
// Main with the platform's answers (a window titled "Display Properties",
// another instance in this session) and the Win32 mode starts.
#include <windows.h>

#include <cstdint>
#include <string>

#include "AnsiText.h"
#include "Win32Modes.h"
#include "startup/Main.h"

namespace {

// The command line without the program's own name, as the system passed it:
// everything after the name (quoted or not) and the blanks that follow it.
std::wstring commandTextW()
{
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    // Only the separating blanks: a tab that begins the arguments is theirs.
    while (*p == L' ')
        ++p;
    return p;
}

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR provider, HWND owner, DWORD reserved1, DWORD reserved2);

class Win32StartupHost : public quillmere::StartupHost {
public:
    Win32StartupHost(HINSTANCE instance, bool othersRunning) : m_instance(instance), m_others(othersRunning) {}

    bool displayPropertiesOpen() override { return FindWindowW(nullptr, L"Display Properties") != nullptr; }
    bool anotherInstanceRunning() override { return m_others; }
    int startSaver() override { return quillmere::win32::runSaver(m_instance); }
    int startPreview(std::int64_t parent) override { return quillmere::win32::runPreview(m_instance, parent); }
    int startConfig() override { return quillmere::win32::runConfig(m_instance); }

    // The system's own dialog changes the saver password where the system
    // still has one; elsewhere the mode simply ends.
    int startPassword() override
    {
        HMODULE mpr = LoadLibraryW(L"mpr.dll");
        auto change = mpr ? reinterpret_cast<PwdChangePasswordFn>(
                                reinterpret_cast<void*>(GetProcAddress(mpr, "PwdChangePasswordA")))
                          : nullptr;
        if (change) {
            // frmEnterPassword: an owner for the system's dialog, never shown.
            HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, m_instance,
                                         nullptr);
            change("SCRSAVE", owner, 0, 0);
            if (owner)
                DestroyWindow(owner);
        }
        if (mpr)
            FreeLibrary(mpr);
        return 0;
    }

private:
    HINSTANCE m_instance;
    bool m_others;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Every process of ours holds this mutex for its lifetime, whatever its
    // mode, so a later "/s" in the same session can tell one is running.
    // The handle closes with the process.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Corvalinth.Quillmere.Instance");
    const bool others = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;

    Win32StartupHost host(instance, others);
    return quillmere::Main(quillmere::win32::narrow(commandTextW()), host);
}
