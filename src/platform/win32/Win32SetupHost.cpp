#include "Win32SetupHost.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "AnsiText.h"
#include "saver/PictureFile.h"
#include "ChosenFiles.h"
#include "setup/Setup.h"

namespace quillmere::win32 {

namespace {

// Room for the names of a few thousand files; the result has no length
// limit of its own, and a larger choice is told, not cut short.
constexpr DWORD kFileBufferChars = 1u << 17;

} // namespace

namespace {

// The core's texts come with "\n" line breaks, which a message box shows as such.
std::wstring displayText(const std::string& text)
{
    return widen(text);
}

UINT iconFlag(MessageIcon icon)
{
    return icon == MessageIcon::Stop ? MB_ICONSTOP : icon == MessageIcon::Warning ? MB_ICONWARNING : 0;
}

// The chosen folder through the item dialog of Vista and later.
std::optional<std::filesystem::path> pickFolder(HWND owner, const std::wstring& title)
{
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return std::nullopt;
    std::filesystem::path chosen;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(title.c_str());
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
        wchar_t* path = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            chosen = path;
            CoTaskMemFree(path);
        }
        item->Release();
    }
    dialog->Release();
    return chosen;
}

// The older folder browser, where the item dialog cannot be made.
std::filesystem::path browseForFolder(HWND owner, const std::wstring& title)
{
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse);
    if (!list)
        return {};
    std::wstring path(MAX_PATH * 4, L'\0');
    std::filesystem::path chosen;
    if (SHGetPathFromIDListEx(list, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
        chosen = path.c_str();
    CoTaskMemFree(list);
    return chosen;
}

} // namespace

void Win32SetupHost::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    MessageBoxW(m_owner, displayText(text).c_str(), widen(title).c_str(), MB_OK | iconFlag(icon));
}

void Win32SetupHost::messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                                   const std::string& after, const std::string& title, MessageIcon icon)
{
    // The names go in as Windows names them: the code page may not hold them.
    std::wstring text = displayText(before);
    for (const auto& p : paths)
        text += p.native() + L"\n";
    text += displayText(after);
    MessageBoxW(m_owner, text.c_str(), widen(title).c_str(), MB_OK | iconFlag(icon));
}

std::filesystem::path Win32SetupHost::chooseFolder(const std::string& title)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring wideTitle = widen(title);
    std::optional<std::filesystem::path> chosen = pickFolder(m_owner, wideTitle);
    if (!chosen)
        chosen = browseForFolder(m_owner, wideTitle);
    if (SUCCEEDED(com))
        CoUninitialize();
    return *chosen;
}

bool Win32SetupHost::askYesNo(const std::string& text, const std::string& title)
{
    return MessageBoxW(m_owner, displayText(text).c_str(), widen(title).c_str(), MB_YESNO | MB_DEFBUTTON1) ==
           IDYES;
}

FileChoice Win32SetupHost::chooseFiles(std::span<const FileFilter> filters)
{
    // Pairs of the text shown and its patterns joined by ';', each ended by
    // a NUL, the list by another.
    std::wstring filter;
    for (const FileFilter& f : filters) {
        filter += widen(f.label) + L'\0';
        for (std::size_t i = 0; i < f.patterns.size(); ++i)
            filter += (i ? L";" : L"") + widen(f.patterns[i]);
        filter += L'\0';
    }
    std::vector<wchar_t> buffer(kFileBufferChars, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kFileBufferChars;
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_LONGNAMES;
    FileChoice choice;
    if (!GetOpenFileNameW(&ofn)) {
        choice.tooMany = CommDlgExtendedError() == FNERR_BUFFERTOOSMALL;
        return choice;
    }
    ChosenFiles chosen = chosenFilesFromDialog(buffer.data());
    choice.files = std::move(chosen.result);
    // The names the code page cannot hold go back wide, as Windows names them.
    for (std::wstring& path : chosen.refused)
        choice.refused.emplace_back(std::move(path));
    return choice;
}

void Win32SetupHost::openUrl(const std::string& address)
{
    // Setup hands over only what isWebAddress passes: the shell would run a
    // program named here as readily as open a page.
    ShellExecuteW(m_owner, L"open", widen(address).c_str(), L"", L"", SW_SHOWNORMAL);
}

} // namespace quillmere::win32
