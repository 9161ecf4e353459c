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

const char* const kPicturesTitle = "Corvalinth Quillmere Pictures";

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

std::string Win32SetupHost::chooseFiles()
{
    std::vector<wchar_t> buffer(kFileBufferChars, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_owner;
    // The core's choices: description, NUL, patterns joined by ";", NUL,
    // and one NUL more at the end. The patterns match without regard to case.
    std::wstring filter;
    for (const FileFilterChoice& choice : pictureFileFilter())
        filter += widen(choice.description) + L'\0' + widen(choice.patternList(';')) + L'\0';
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kFileBufferChars;
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_LONGNAMES;
    if (!GetOpenFileNameW(&ofn)) {
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            message("Too many files were chosen at once. None of them was added.\r\n\r\n"
                    "Choose fewer files at a time.",
                    kPicturesTitle, MessageIcon::Warning);
        return {};
    }
    ChosenFiles chosen = chosenFilesFromDialog(buffer.data());
    for (const std::wstring& path : chosen.refused) {
        std::wstring text = L"The file " + path +
                            L" was not added: the picture list is written in the Windows code page, which "
                            L"cannot hold every character of this name.\r\n\r\n"
                            L"Rename the file or its folder, or choose another.";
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
