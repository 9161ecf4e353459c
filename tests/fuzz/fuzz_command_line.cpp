// The command line as any host could pass it: normalising, the mode key and
// the preview handle never crash, and the mode key is at most two characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "startup/CommandLine.h"
#include "startup/Main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string cmd = quillmere::normaliseCommand(text);
    const std::string key = quillmere::modeKey(cmd);
    if (key.size() > 2)
        std::abort();
    (void)quillmere::modeForKey(key);
    (void)quillmere::previewParentHandle(cmd);
    return 0;
}
