// Stands in for the system telling the saver that the displays went off or
// came back: sends WM_POWERBROADCAST (PBT_POWERSETTINGCHANGE) with the
// console display state to the saver's window, as Windows does to a window
// that registered for it. The setting is written into the saver's own
// process, where the system's would be. Argument: off, on or dimmed.
// Exit status 1 when no saver window is there, 2 on a bad argument.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR args, int)
{
    DWORD state = 0;
    if (!args || std::wcscmp(args, L"off") == 0)
        state = 0;
    else if (std::wcscmp(args, L"on") == 0)
        state = 1;
    else if (std::wcscmp(args, L"dimmed") == 0)
        state = 2;
    else
        return 2;
    HWND saver = FindWindowW(L"QuillmereSaver", nullptr);
    if (!saver)
        return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(saver, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return 1;

    unsigned char setting[offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD)]{};
    auto* s = reinterpret_cast<POWERBROADCAST_SETTING*>(setting);
    s->PowerSetting = GUID_CONSOLE_DISPLAY_STATE;
    s->DataLength = sizeof(DWORD);
    std::memcpy(setting + offsetof(POWERBROADCAST_SETTING, Data), &state, sizeof(state));
    void* there = VirtualAllocEx(process, nullptr, sizeof(setting), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!there || !WriteProcessMemory(process, there, setting, sizeof(setting), nullptr))
        return 1;
    // Returns once the saver has handled it.
    SendMessageW(saver, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(there));
    VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
