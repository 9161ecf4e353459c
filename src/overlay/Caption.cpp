#include "overlay/Caption.h"

#include <cstddef>
#include <vector>

#include "overlay/DateLine.h"

namespace quillmere {

CaptionShows captionShows(int setting)
{
    switch (setting) {
    case 1: return CaptionShows::Date;
    case 2: return CaptionShows::Name;
    case 3: return CaptionShows::Both;
    default: return CaptionShows::Nothing;
    }
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isBreak(char c)
{
    return c == ' ' || c == '_' || c == '-' || c == '.' || c == '~' || c == '(' || c == ')';
}

// Where the file's own name starts: after the last folder separator. Both
// separators count, as the picture list on Windows may hold either; a name
// on Linux with a backslash in it is rare enough to lose its front.
std::size_t nameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

bool nameSaysNothing(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    int digitCount = 0;
    std::size_t i = 0;
    while (i < stem.size()) {
        if (isBreak(stem[i])) {
            ++i;
            continue;
        }
        // One word: capitals, then digits.
        std::size_t capitals = 0;
        while (i < stem.size() && isCapital(stem[i])) {
            ++capitals;
            ++i;
        }
        while (i < stem.size() && isDigit(stem[i])) {
            ++digitCount;
            ++i;
        }
        if (capitals > 5 || (i < stem.size() && !isBreak(stem[i])))
            return false;
    }
    return digitCount >= 3;
}

std::string captionName(const std::string& path)
{
    const std::size_t start = nameStart(path);
    const std::string name = path.substr(start);
    if (start == 0 || !nameSaysNothing(name))
        return name;
    // The folder holding it: the part before the separator, back to the one before.
    const std::size_t end = start - 1;
    const std::size_t folderStart = end == 0 ? 0 : nameStart(path.substr(0, end));
    const std::string folder = path.substr(folderStart, end - folderStart);
    // A folder name that is only a drive ("C:") or nothing (the root) says no more.
    if (folder.empty() || folder.back() == ':')
        return name;
    return folder + "/" + name;
}

std::string captionText(CaptionShows shows, const std::optional<CalendarDate>& taken, const std::string& path,
                        const LocaleNames& locale)
{
    const bool date = (shows == CaptionShows::Date || shows == CaptionShows::Both) && taken;
    const bool name = shows == CaptionShows::Name || shows == CaptionShows::Both;
    std::string text = date ? locale.longDate(*taken) : std::string();
    if (name && !path.empty())
        text += (text.empty() ? "" : " | ") + captionName(path);
    return text;
}

std::string fitCaptionText(const std::string& text, int maxWidth, const TextWidth& width)
{
    if (width(text) <= maxWidth)
        return text;
    const std::string ellipsis = kCaptionEllipsis;
    if (width(ellipsis) > maxWidth)
        return {};
    // The places a cut may fall: before each UTF-8 lead byte.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            cuts.push_back(i);
    }
    // Widths grow with the text: the last cut that still fits, by halves.
    std::size_t lo = 0, hi = cuts.size(); // cuts[lo] fits (the empty start does); cuts[hi..] do not
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (width(text.substr(0, cuts[mid]) + ellipsis) <= maxWidth)
            lo = mid;
        else
            hi = mid;
    }
    std::string cut = text.substr(0, cuts[lo]);
    // No blank left hanging before the ellipsis.
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + ellipsis;
}

CaptionStrip captionStrip(const std::string& text, int screenW, int screenH, double dpi,
                          const std::optional<PixelRect>& dateStrip, const TextWidth& width)
{
    CaptionStrip c;
    if (text.empty())
        return c;
    const DateLinePixels d = dateLinePixels(dpi);
    // The date label's insets within its strip, on either side of the text.
    const int insetLeft = d.labelLeft;
    const int insetRight = d.stripWidth - d.labelLeft - d.labelWidth;
    const int maxText = screenW / 2 - insetLeft - insetRight;
    c.text = fitCaptionText(text, maxText, width);
    if (c.text.empty())
        return c;
    const int textWidth = width(c.text);
    c.strip.width = insetLeft + textWidth + insetRight;
    c.strip.height = d.stripHeight;
    c.strip.left = screenW - d.stripLeft - c.strip.width;
    c.strip.top = dateLineTop(screenH);
    c.label = PixelRect{insetLeft, d.labelTop, textWidth, d.labelHeight};
    if (dateStrip && c.strip.left < dateStrip->left + dateStrip->width + d.stripLeft &&
        c.strip.top < dateStrip->top + dateStrip->height && dateStrip->top < c.strip.top + c.strip.height)
        c.strip.top = dateStrip->top - c.strip.height;
    return c;
}

} // namespace quillmere
