// Reading a stored settings text as a 16-bit number: never crashes, and any
// accepted text is a whole number in range that prints back to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto v = quillmere::parseInt16(text)) {
        if (quillmere::parseInt16(std::to_string(*v)) != v)
            std::abort();
    }
    (void)quillmere::equalsIgnoreCase(text, "MIDI10");
    return 0;
}
