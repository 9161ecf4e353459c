// Which files are pictures on this system: the one rule that turns the file
// endings this system's decoders say they read into the types the dialog
// offers, Add Folder picks up and the saver is handed. A face only asks its
// decoders; what is made of their answer is decided here, the same on every
// system.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quillmere {

// The dialog's two choices: "Pictures (*.bmp;*.gif;...)" with those
// patterns, preselected, and " All (*.*)".
struct FileFilterChoice {
    std::string description;
    std::vector<std::string> patterns;
    // The patterns as one text, `separator` between them.
    std::string patternList(char separator) const;
};

class PictureTypes {
public:
    // From the endings the decoders report ("JPG", ".jpeg", "*.png", ...):
    // each in ASCII lower case, without its dot, once, in alphabetical
    // order. A report that is no plain ending (empty, a wildcard, a
    // separator, a space) names no type.
    explicit PictureTypes(std::span<const std::string> reported);

    // "*.avif", "*.bmp", ... as the dialog offers them.
    const std::vector<std::string>& patterns() const { return m_patterns; }
    // True when `name` ends in one of the types, in any case ("Beach.JPG").
    bool matches(const std::filesystem::path& name) const;
    std::vector<FileFilterChoice> fileFilter() const;

private:
    std::vector<std::string> m_patterns;
    std::vector<std::string> m_endings; // ".avif", ...
};

} // namespace quillmere
