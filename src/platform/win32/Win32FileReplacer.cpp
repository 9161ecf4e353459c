/*
 * Builds the new content in a temporary file and swaps it in only once writeAll has flushed and
 * closed it. An existing target goes through ReplaceFileW first; MoveFileExW serves when there is
 * no target, or when that first try failed without being a refusal. Failures leave through fail,
 * which fills the optional error text and returns false.
 */
#include "Win32FileReplacer.h"

#include <windows.h>

#include "AnsiText.h"

namespace quillmere::win32 {

namespace {

std::wstring folderOf(const std::wstring& path)
{
    const auto cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos)
        return L".";
    // The separator stays: C:\a.txt gives C:\, while C: alone would mean the current folder on
    // that drive.
    return path.substr(0, cut + 1);
}

bool writeAll(const std::wstring& path, std::string_view bytes, DWORD* code)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *code = GetLastError();
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        // WriteFile counts in a DWORD, so content goes in pieces of at most 1 GiB: 2.5 GiB is
        // asked for as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        ok = WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    // On the disk before it takes the old file's place: a power cut then
    // leaves one whole file or the other.
    ok = ok && FlushFileBuffers(h);
    if (!ok)
        *code = GetLastError();
    // A failed close counts as a failed write, but an earlier error keeps its own code.
    if (!CloseHandle(h) && ok) {
        *code = GetLastError();
        ok = false;
    }
    return ok;
}

} // namespace

bool Win32FileReplacer::replace(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::wstring target = widen(path);
    auto fail = [&](const char* what, DWORD code) {
        if (error)
            *error = std::string(what) + " " + path + ": " + systemMessage(code);
        return false;
    };

    wchar_t temp[MAX_PATH + 1] = {};
    // The number 0 makes Windows find an unused name and create the file at once, so every failure
    // after this has to delete it.
    if (GetTempFileNameW(folderOf(target).c_str(), L"qlm", 0, temp) == 0)
        return fail("Cannot create a file beside", GetLastError());
    DWORD code = 0;
    if (!writeAll(temp, bytes, &code)) {
        DeleteFileW(temp);
        return fail("Cannot write", code);
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    bool placed = false;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        placed = ReplaceFileW(target.c_str(), temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        code = GetLastError();
        // A read-only or locked file is refused as it stands; only a file
        // system without ReplaceFile gets the plain move below.
        if (!placed && (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
                        (attributes & FILE_ATTRIBUTE_READONLY))) {
            // The error code was read before this call, which may change the last error.
            DeleteFileW(temp);
            return fail("Cannot replace", code);
        }
    }
    if (!placed) {
        placed = MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        code = GetLastError();
    }
    if (!placed) {
        DeleteFileW(temp);
        return fail("Cannot replace", code);
    }
    return true;
}

} // namespace quillmere::win32
