#include "settings/PictureList.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quillmere {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One line of delimited fields: quoted fields keep everything between their
// quotes, unquoted ones end at a comma and lose surrounding blanks. False
// when the list filled up before the line's last field.
bool parseLine(std::string_view line, std::vector<std::string>& out)
{
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (out.size() < MaxPictureListEntries) {
        while (i < n && isBlank(line[i]))
            ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            // An unterminated quote runs to the end of the line, never beyond.
            const std::size_t close = line.find('"', i + 1);
            const std::size_t stop = close == std::string_view::npos ? n : close;
            value.assign(line.substr(i + 1, stop - i - 1));
            i = stop == n ? n : stop + 1;
            // Text after the closing quote up to the next comma is not part of the value.
            while (i < n && line[i] != ',')
                ++i;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t stop = comma == std::string_view::npos ? n : comma;
            std::size_t end = stop;
            while (end > i && isBlank(line[end - 1]))
                --end;
            value.assign(line.substr(i, end - i));
            i = stop;
        }
        out.push_back(std::move(value));
        if (i >= n)
            return true;
        ++i; // the comma; a comma at the line's end leaves one more, empty field
    }
    return false;
}

} // namespace

std::vector<std::string> parsePictureList(std::string_view bytes, bool* truncated)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    bool more = false;
    while (pos < bytes.size()) {
        if (out.size() >= MaxPictureListEntries) {
            more = true; // any byte left begins one more entry, a blank line included
            break;
        }
        std::size_t eol = bytes.find_first_of("\r\n", pos);
        std::string_view line = bytes.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        if (!parseLine(line, out)) {
            more = true;
            break;
        }
        if (eol == std::string_view::npos)
            break;
        pos = eol + 1;
        if (bytes[eol] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    if (truncated)
        *truncated = more;
    return out;
}

std::vector<std::string> ReadPictureList(const std::string& path, bool* truncated)
{
    if (truncated)
        *truncated = false;
    if (!FileExists(path))
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parsePictureList(bytes, truncated);
}

std::string formatPictureList(const std::vector<std::string>& entries)
{
    std::string out;
    for (const auto& e : entries) {
        out += '"';
        out += e;
        out += "\"\r\n";
    }
    return out;
}

bool isListablePath(std::string_view path)
{
    return path.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
}

bool WritePictureList(FileReplacer& files, const std::string& path, const std::vector<std::string>& entries,
                      std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // The user's data folder is ours to create on first use (XDG convention).
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    return files.replace(path, formatPictureList(entries), error);
}

SaverPictureList setUpSaverPictureList(const DataFolder& folder)
{
    SaverPictureList list;
    list.entries = ReadPictureList(folder.listFile());
    list.LastPicIndex = static_cast<std::int16_t>(static_cast<int>(list.entries.size()) - 1);
    if (!list.entries.empty())
        list.current = 0;
    if (list.LastPicIndex < 1)
        list.cycling = false;
    if (list.entries.empty()) {
        list.entries.push_back(folder.media("default.jpg"));
        list.current = 0;
        list.LastPicIndex = 0;
    }
    return list;
}

} // namespace quillmere
