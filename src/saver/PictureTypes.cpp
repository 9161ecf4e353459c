/*
 * Turns the endings that decoders report into two parallel lists: patterns such as "*.png" for the
 * file dialog and tails such as ".png" for testing names. Folding and filtering happen once, in
 * the constructor, so matches() and fileFilter() only read the results.
 */
#include "saver/PictureTypes.h"

#include <algorithm>

namespace quillmere {

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An ending as a pattern can hold it: letters, digits, '-' and '_' only, so
// that no report can widen a pattern ("*") or split the dialog's list (";").
bool plainEnding(const std::string& e)
{
    return !e.empty() && std::all_of(e.begin(), e.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

} // namespace

PictureTypes::PictureTypes(std::span<const std::string> reported)
{
    std::vector<std::string> endings;
    for (std::string e : reported) {
        std::transform(e.begin(), e.end(), e.begin(), lowerAscii);
        // One leading "*." or "." comes off: "*.PNG" ends as "png", while "tar.gz" keeps its inner
        // dot and is refused below.
        if (e.rfind("*.", 0) == 0)
            e.erase(0, 2);
        else if (e.rfind('.', 0) == 0)
            e.erase(0, 1);
        if (plainEnding(e))
            endings.push_back(e);
    }
    std::sort(endings.begin(), endings.end());
    // unique() removes only equal neighbours, so it relies on the sort: "JPG" and ".jpg" both
    // arrive as "jpg" and leave one entry.
    endings.erase(std::unique(endings.begin(), endings.end()), endings.end());
    for (const std::string& e : endings) {
        m_patterns.push_back("*." + e);
        m_endings.push_back("." + e);
    }
}

bool PictureTypes::matches(const std::filesystem::path& name) const
{
    const auto& n = name.native();
    return std::any_of(m_endings.begin(), m_endings.end(), [&n](const std::string& tail) {
        if (n.size() < tail.size())
            return false;
        // For "Beach.JPG" and ".jpg" this is 9 - 4 = 5, the dot's index; the size check keeps the
        // unsigned subtraction from wrapping.
        const std::size_t start = n.size() - tail.size();
        for (std::size_t i = 0; i < tail.size(); ++i) {
            using Char = std::filesystem::path::value_type;
            const Char c = n[start + i];
            const Char folded = c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
            if (folded != static_cast<std::filesystem::path::value_type>(static_cast<unsigned char>(tail[i])))
                return false;
        }
        return true;
    });
}

std::string FileFilterChoice::patternList(char separator) const
{
    std::string list;
    for (const std::string& p : patterns)
        list += (list.empty() ? "" : std::string(1, separator)) + p;
    return list;
}

std::vector<FileFilterChoice> PictureTypes::fileFilter() const
{
    // Without a usable ending the list is empty and the first choice carries no patterns.
    const std::string list = FileFilterChoice{{}, m_patterns}.patternList(';');
    return {FileFilterChoice{"Pictures (" + list + " )", m_patterns},
            // "*.*" is every file on Windows; "*" is every file elsewhere.
            FileFilterChoice{" All (*.*)", {"*.*", "*"}}};
}

} // namespace quillmere
