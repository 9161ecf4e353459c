#include "setup/SelectedFiles.h"

#include <algorithm>

namespace quillmere {

int CountSelectedFiles(std::string_view result)
{
    const auto nuls = std::count(result.begin(), result.end(), '\0');
    return nuls == 0 ? 1 : static_cast<int>(nuls);
}

std::string GetSelectedFile(std::string_view result, int n, char separator)
{
    const std::size_t firstNul = result.find('\0');
    if (firstNul == std::string_view::npos)
        return std::string(result);
    if (n < 1)
        return {};

    std::string folder(result.substr(0, firstNul));
    if (folder.empty() || folder.back() != separator)
        folder += separator;

    // Every name is followed by a NUL once one is appended at the end: the
    // n-th name runs from just after the n-th NUL to the (n+1)-th.
    std::string s(result);
    s += '\0';
    int count = 0;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < s.size(); ++pos) {
        if (s[pos] != '\0')
            continue;
        ++count;
        if (count == n)
            start = pos + 1;
        else if (count == n + 1)
            return folder + s.substr(start, pos - start);
    }
    return {};
}

std::string fileDialogResult(const std::vector<std::string>& paths, char separator)
{
    if (paths.empty())
        return {};
    if (paths.size() == 1)
        return paths.front();

    // The longest folder prefix (up to and including a separator) all share.
    auto folderOf = [separator](const std::string& p) {
        const std::size_t cut = p.rfind(separator);
        return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
    };
    std::string common = folderOf(paths.front());
    for (const auto& p : paths) {
        const std::string f = folderOf(p);
        std::size_t len = 0;
        while (len < common.size() && len < f.size() && common[len] == f[len])
            ++len;
        common.resize(len);
        const std::size_t cut = common.rfind(separator);
        common.resize(cut == std::string::npos ? 0 : cut + 1);
    }

    // A root keeps its separator ("/", "C:\"); any other folder is given without.
    std::string folder = common;
    const bool root = folder.size() <= 1 || (folder.size() >= 2 && folder[folder.size() - 2] == ':');
    if (!root)
        folder.pop_back();

    std::string out = folder;
    for (const auto& p : paths) {
        out += '\0';
        out += p.substr(common.size());
    }
    return out;
}

} // namespace quillmere
