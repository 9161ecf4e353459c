#include "settings/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace quillmere {

namespace {
constexpr const char* kSubfolder = "Corvalinth/Quillmere/";

std::string withSlash(std::string s)
{
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::vector<std::string> splitColons(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ':') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}
} // namespace

DataFolder DataFolder::resolve(const std::function<std::optional<std::string>(const char*)>& getenv,
                               const std::string& exeDir)
{
    DataFolder f;
    // XDG: a relative or empty value is invalid and must be ignored.
    auto absolute = [](const std::optional<std::string>& v) { return v && !v->empty() && (*v)[0] == '/'; };

    std::string dataHome;
    if (auto v = getenv("XDG_DATA_HOME"); absolute(v))
        dataHome = *v;
    else if (auto home = getenv("HOME"); home && !home->empty())
        dataHome = withSlash(*home) + ".local/share";
    else
        dataHome = "/tmp";
    f.m_userFolder = withSlash(dataHome) + kSubfolder;
    f.m_search.push_back(f.m_userFolder);

    std::string dirs = "/usr/local/share:/usr/share";
    if (auto v = getenv("XDG_DATA_DIRS"); v && !v->empty())
        dirs = *v;
    for (const auto& d : splitColons(dirs)) {
        if (!d.empty() && d[0] == '/')
            f.m_search.push_back(withSlash(d) + kSubfolder);
    }
    if (!exeDir.empty()) {
        f.m_search.push_back(withSlash(exeDir) + "../share/" + kSubfolder);
        // The XScreenSaver entry point lives one level deeper, in
        // <prefix>/libexec/xscreensaver/.
        f.m_search.push_back(withSlash(exeDir) + "../../share/" + kSubfolder);
        f.m_search.push_back(withSlash(exeDir) + "share/" + kSubfolder);
    }
    return f;
}

DataFolder DataFolder::at(const std::string& folder)
{
    DataFolder f;
    f.m_userFolder = withSlash(folder);
    f.m_search.push_back(f.m_userFolder);
    return f;
}

std::string DataFolder::media(const std::string& name) const
{
    for (const auto& folder : m_search) {
        if (FileExists(folder + name))
            return folder + name;
    }
    return m_userFolder + name;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace quillmere
