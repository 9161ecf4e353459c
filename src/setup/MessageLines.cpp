/*
 * Copies the text in one pass, writing "\n" for a CR and skipping an LF right after it:
 * "a\r\nb\rc" gives "a\nb\nc".
 */
#include "setup/MessageLines.h"

namespace quillmere {

std::string messageLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace quillmere
