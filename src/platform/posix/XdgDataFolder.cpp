/*
 * Works out where data lies from environment look-ups and the executable's folder alone; nothing
 * here checks that a folder exists. Each base passes through withSlash so that kSubfolder can be
 * appended directly, and XDG_DATA_DIRS is first cut up by splitColons. The order of the pushes
 * into the shared list is the order handed to DataFolder.
 */
#include "platform/posix/XdgDataFolder.h"

#include <vector>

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
    // Empty pieces are dropped: "/a::/b:" gives "/a" and "/b". The caller relies on this when it
    // reads d[0].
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

DataFolder resolveXdgDataFolder(const std::function<std::optional<std::string>(const char*)>& getenv,
                                const std::string& exeDir)
{
    // XDG: a relative or empty value is invalid and must be ignored.
    auto absolute = [](const std::optional<std::string>& v) { return v && !v->empty() && (*v)[0] == '/'; };

    std::string dataHome;
    if (auto v = getenv("XDG_DATA_HOME"); absolute(v))
        dataHome = *v;
    else if (auto home = getenv("HOME"); home && !home->empty())
        dataHome = withSlash(*home) + ".local/share";
    else
        dataHome = "/tmp";

    std::vector<std::string> shared;
    std::string dirs = "/usr/local/share:/usr/share";
    if (auto v = getenv("XDG_DATA_DIRS"); v && !v->empty())
        dirs = *v;
    for (const auto& d : splitColons(dirs)) {
        if (d[0] == '/')
            shared.push_back(withSlash(d) + kSubfolder);
    }
    if (!exeDir.empty()) {
        // From /opt/q/bin this gives /opt/q/bin/../share/, the share folder of the same prefix,
        // with the ".." left in.
        shared.push_back(withSlash(exeDir) + "../share/" + kSubfolder);
        // The XScreenSaver entry point lives one level deeper, in
        // <prefix>/libexec/xscreensaver/.
        shared.push_back(withSlash(exeDir) + "../../share/" + kSubfolder);
        shared.push_back(withSlash(exeDir) + "share/" + kSubfolder);
    }
    return DataFolder(withSlash(dataHome) + kSubfolder, std::move(shared));
}

} // namespace quillmere
