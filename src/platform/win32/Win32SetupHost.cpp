#include "Win32SetupHost.h"

#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "AnsiText.h"
#include "saver/PictureFile.h"
#include "ChosenFiles.h"
#include "config/Setup.h"

namespace quillmere::win32 {

namespace {

// Room for the names of a few thousand files; the result has no length
// limit of its own, and a larger choice is told, not cut short.
constexpr DWORD kFileBufferChars = 1u << 17;

} // namespace

std::wstring Win32SetupHost::displayText(const std::string& text)
{
    std::wstring wide = widen(text);
    std::wstring out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        out += wide[i];
        if (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n'))
            out += L'\n';
    }
    return out;
}

void Win32SetupHost::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    const UINT iconFlag = icon == MessageIcon::Stop      ? MB_ICONSTOP
                          : icon == MessageIcon::Warning ? MB_ICONWARNING
                                                         : 0;
    MessageBoxW(m_owner, displayText(text).c_str(), widen(title).c_str(), MB_OK | iconFlag);
}

bool Win32SetupHost::askYesNo(const std::string& text, const std::string& title)
{
    return MessageBoxW(m_owner, displayText(text).c_str(), widen(title).c_str(), MB_YESNO | MB_DEFBUTTON1) ==
           IDYES;
}

std::string Win32SetupHost::chooseFiles(std::span<const FileFilter> filters)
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
    if (!GetOpenFileNameW(&ofn)) {
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            message(tooManyFilesText(), kPicturesTitle, MessageIcon::Warning);
        return {};
    }
    ChosenFiles chosen = chosenFilesFromDialog(buffer.data());
    const auto [before, after] = unstorableNameText();
    for (const std::wstring& path : chosen.refused) {
        // The name itself cannot pass through the code page: it goes in wide.
        const std::wstring text = displayText(before) + path + displayText(after);
        MessageBoxW(m_owner, text.c_str(), widen(kPicturesTitle).c_str(), MB_OK | MB_ICONWARNING);
    }
    return chosen.result;
}

void Win32SetupHost::openUrl(const std::string& address)
{
    // The shell would run a program named here as readily as open a page.
    if (!isWebAddress(address))
        return;
    ShellExecuteW(m_owner, L"open", widen(address).c_str(), L"", L"", SW_SHOWNORMAL);
}

} // namespace quillmere::win32
