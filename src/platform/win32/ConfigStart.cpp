// The configuration start on Windows: the settings dialog over the registry
// store, the MCI player for its test buttons and the fixed data folder.
#include <windows.h>
#include <commctrl.h>

#include "MciMidiPlayer.h"
#include "RegistrySettingsStore.h"
#include "SetupWindow.h"
#include "Win32DataFolder.h"
#include "Win32FileReplacer.h"
#include "Win32Modes.h"

namespace quillmere::win32 {

namespace {

// Controls are placed in real pixels at each monitor's dpi, so the system
// must not stretch the dialog's bitmap on a scaled desktop.
void becomeDpiAware()
{
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (Windows 10 1703 and later).
    if (!(setContext && setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))))
        SetProcessDPIAware();
}

} // namespace

int runConfig(HINSTANCE instance)
{
    becomeDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RegistrySettingsStore store;
    const std::unique_ptr<MidiPlayer> player = createMciMidiPlayer();
    Win32FileReplacer files;
    SetupWindow dialog(instance, store, *player, files, windowsDataFolder());
    dialog.run();
    return 0;
}

} // namespace quillmere::win32
