/*
 * Finds files by plain concatenation of folder and name, which works because the constructor first
 * closes each folder with a separator.
 */
#include "settings/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace quillmere {

namespace {
std::string withSeparator(std::string s)
{
    constexpr char sep = static_cast<char>(std::filesystem::path::preferred_separator);
    // A closing '/' also counts where the preferred separator is a backslash, so "C:/x/" stays as
    // it is.
    if (s.empty() || (s.back() != sep && s.back() != '/'))
        s += sep;
    return s;
}
} // namespace

DataFolder::DataFolder(std::string userFolder, std::vector<std::string> sharedFolders)
    : m_userFolder(withSeparator(std::move(userFolder)))
{
    m_search.reserve(sharedFolders.size() + 1);
    m_search.push_back(m_userFolder);
    for (auto& f : sharedFolders)
        m_search.push_back(withSeparator(std::move(f)));
}

DataFolder DataFolder::at(const std::string& folder)
{
    return DataFolder(folder, {});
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
    // Passing an error code makes a failed query return false instead of throwing, so media() goes
    // on to the next folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace quillmere
