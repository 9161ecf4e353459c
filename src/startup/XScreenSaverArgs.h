// The command line of the XScreenSaver display-mode entry point: which
// window to draw in. XScreenSaver starts a display mode as "<name> --root"
// and names its own window in $XSCREENSAVER_WINDOW; "--window-id <id>" names
// one directly. Pure parsing; the entry point acts on the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

struct XScreenSaverTarget {
    enum class Kind {
        Window, // draw inside `window`
        Root,   // draw on the root window of the default screen
        Help,   // print the usage text and end successfully
        Error,  // print `message` and the usage text, end with a failure
    };
    Kind kind = Kind::Error;
    std::uint64_t window = 0;
    std::string message;
    // Options that were not understood; reported, then ignored, so that an
    // extra option on the programs line does not leave the screen black.
    std::vector<std::string> ignored;
};

// `args` without the program name; `envWindow` the value of
// $XSCREENSAVER_WINDOW (nothing when unset).
XScreenSaverTarget xscreensaverTarget(const std::vector<std::string>& args,
                                      const std::optional<std::string>& envWindow);

// A window id as X tools print it: decimal or "0x" hexadecimal, 1 .. 2^32-1.
std::optional<std::uint64_t> parseWindowId(const std::string& text);

// The usage text for `program`.
std::string xscreensaverUsage(const std::string& program);

} // namespace quillmere
