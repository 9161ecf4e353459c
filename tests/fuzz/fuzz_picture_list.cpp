// The List.txt reader over arbitrary bytes: never crashes, never returns more
// than the entry limit, and whatever the writer stores reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/PictureList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = quillmere::parsePictureList(bytes);
    if (entries.size() > quillmere::MaxPictureListEntries)
        std::abort();
    std::vector<std::string> listable;
    for (const auto& e : entries) {
        if (quillmere::isListablePath(e))
            listable.push_back(e);
    }
    if (quillmere::parsePictureList(quillmere::formatPictureList(listable)) != listable)
        std::abort();
    return 0;
}
