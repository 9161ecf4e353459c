// The file dialog's result splitter over arbitrary strings: counting and
// splitting never crash, and a list of paths turned into a result splits back
// into the same paths.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "setup/SelectedFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string result(reinterpret_cast<const char*>(data), size);
    const int count = quillmere::CountSelectedFiles(result);
    if (count < 1)
        std::abort();
    for (int n = 0; n <= count + 1 && n < 64; ++n)
        (void)quillmere::GetSelectedFile(result, n);

    // Interpret the input as absolute paths separated by newlines.
    std::vector<std::string> paths;
    std::string cur;
    for (char c : result) {
        if (c == '\n') {
            if (cur.size() > 1 && cur[0] == '/' && cur.back() != '/' && cur.find('\0') == std::string::npos
                && cur.find("//") == std::string::npos)
                paths.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (paths.empty())
        return 0;
    const std::string joined = quillmere::fileDialogResult(paths, '/');
    const int joinedCount = quillmere::CountSelectedFiles(joined);
    if (paths.size() > 1 && joinedCount != static_cast<int>(paths.size()))
        std::abort();
    for (int n = 1; n <= joinedCount; ++n) {
        if (quillmere::GetSelectedFile(joined, n, '/') != paths[static_cast<std::size_t>(n - 1)])
            std::abort();
    }
    return 0;
}
