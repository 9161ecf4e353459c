#include "setup/FolderPictures.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "settings/PictureList.h"
#include "settings/Text.h"

namespace quillmere {

namespace fs = std::filesystem;

namespace {

// ASCII letters folded to lower case; other characters as they are, so a
// name in any encoding compares the same way on every system.
template <class C> C folded(C c)
{
    return c >= C('A') && c <= C('Z') ? static_cast<C>(c - C('A') + C('a')) : c;
}

bool nameLess(const fs::path::string_type& a, const fs::path::string_type& b)
{
    const auto fold = [](fs::path::value_type x, fs::path::value_type y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), fold))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), fold))
        return false;
    return a < b;
}

// True when `p` is `root` or lies under it (both as the file system resolves them).
bool within(const fs::path& root, const fs::path& p)
{
    auto q = p.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++q) {
        if (q == p.end() || *r != *q)
            return false;
    }
    return true;
}

} // namespace

FileNames::Entry DotFileNames::look(const fs::directory_entry& entry) const
{
    const fs::path::string_type name = entry.path().filename().native();
    if (!name.empty() && name.front() == '.')
        return {true, false, false, std::nullopt};
    // The folder's listing already told the kind of most entries: no stat.
    std::error_code ec;
    return {false, entry.is_directory(ec), entry.is_symlink(ec), std::nullopt};
}

std::optional<std::string> DotFileNames::listText(const fs::path& path) const
{
    return path.string();
}

std::optional<std::string> DotFileNames::folderKey(const fs::path& folder) const
{
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    if (ec)
        return std::nullopt;
    return real.string();
}

bool folderNameLess(const fs::path& a, const fs::path& b)
{
    return nameLess(a.filename().native(), b.filename().native());
}

void SkippedNames::add(const fs::path& p)
{
    ++count;
    if (first.size() < kShown)
        first.push_back(p);
}

FolderScan::FolderScan(fs::path root, const FileNames& names, PictureTypes types, std::size_t keep)
    : m_names(names), m_types(std::move(types)), m_keep(keep)
{
    std::error_code ec;
    m_root = fs::canonical(root, ec);
    fs::directory_iterator it;
    if (!ec)
        it = fs::directory_iterator(root, ec);
    if (ec) {
        m_rootError = ec.message();
        return;
    }
    if (const auto key = m_names.folderKey(root))
        m_visited.insert(*key);
    m_stack.push_back(Frame{std::move(it), {}, 0, false});
}

bool FolderScan::step(int budget)
{
    for (; budget > 0 && !m_stack.empty(); --budget) {
        Frame& top = m_stack.back();
        if (!top.listed) {
            readEntry(top);
        } else if (top.next == top.items.size()) {
            m_stack.pop_back();
        } else {
            // A copy: reading a subfolder grows the stack under `top`.
            const Item item = top.items[top.next++];
            lookAt(item);
        }
    }
    return !m_stack.empty();
}

void FolderScan::readEntry(Frame& frame)
{
    if (frame.it == fs::directory_iterator()) {
        std::sort(frame.items.begin(), frame.items.end(),
                  [](const Item& a, const Item& b) { return nameLess(a.name, b.name); });
        frame.listed = true;
        return;
    }
    const fs::directory_entry& entry = *frame.it;
    const FileNames::Entry seen = m_names.look(entry);
    if (!seen.hidden && (seen.folder || m_types.matches(entry.path().filename())))
        frame.items.push_back({entry.path(), entry.path().filename().native(), seen.folder, seen.link, seen.size});
    std::error_code ec;
    frame.it.increment(ec);
    if (ec) {
        // The rest of this folder cannot be read: what was read still counts.
        ++m_unreadable;
        frame.it = fs::directory_iterator();
    }
}

bool FolderScan::enter(const fs::path& folder, bool link)
{
    const std::optional<std::string> key = m_names.folderKey(folder);
    if (!key) {
        ++m_unreadable;
        return false;
    }
    // A link into the tree would list its pictures twice; a folder reached a
    // second way (a link back up, two links to one folder) is read once.
    std::error_code ec;
    if ((link && within(m_root, fs::canonical(folder, ec))) || !m_visited.insert(*key).second)
        return false;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        ++m_unreadable;
        return false;
    }
    m_stack.push_back(Frame{std::move(it), {}, 0, false});
    return true;
}

void FolderScan::lookAt(const Item& item)
{
    if (item.folder) {
        enter(item.path, item.link);
        return;
    }
    std::error_code ec;
    // A link to a picture of the tree would list that picture twice.
    if (item.link && (within(m_root, fs::canonical(item.path, ec)) || ec))
        return;
    // Only a plain file has a size: a device, a pipe or a broken link is left out.
    const std::uintmax_t size = item.size ? *item.size : fs::file_size(item.path, ec);
    if (ec)
        return;
    std::optional<std::string> text = m_names.listText(item.path);
    if (!text) {
        m_notInCodePage.add(item.path);
        return;
    }
    if (!isListablePath(*text)) {
        m_unlistable.add(item.path);
        return;
    }
    if (m_pictures.size() < m_keep) {
        m_pictures.push_back({std::move(*text), size == 0});
    } else {
        ++m_beyond;
        m_beyondEmpty += size == 0 ? 1 : 0;
    }
}

} // namespace quillmere
