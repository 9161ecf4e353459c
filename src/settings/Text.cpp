/*
 * Folds and compares text by ASCII letters alone, whatever the locale, and reads blank-padded
 * decimal text as a 16-bit number.
 */
#include "settings/Text.h"

#include <charconv>

namespace quillmere {

std::string toLowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    // Folding keeps the length, so texts of different sizes are told apart without making the two
    // copies.
    return a.size() == b.size() && toLowerAscii(a) == toLowerAscii(b);
}

std::optional<std::int16_t> parseInt16(std::string_view text)
{
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits only from here: an unsigned parse takes no second sign.
    std::uint32_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, magnitude);
    // Parsing stops at the first non-digit, so "12abc" ends early and is refused here; empty text
    // or a lone sign fails with an error code.
    if (ec != std::errc() || ptr != text.data() + end)
        return std::nullopt;
    // The sign is applied before the range test because the range is lopsided: "-32768" passes,
    // "32768" does not.
    const long value = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace quillmere
