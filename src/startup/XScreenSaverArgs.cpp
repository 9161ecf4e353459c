/*
 * Decides where to draw from the arguments and an optional environment value, and returns a window
 * id, the root window, a help request or an error with its message. One pass over the arguments
 * collects the choices and the decision follows, so an explicit window id outranks the root option
 * in either order. Ids from both sources go through parseWindowId.
 */
#include "startup/XScreenSaverArgs.h"

#include <charconv>

namespace quillmere {

std::optional<std::uint64_t> parseWindowId(const std::string& text)
{
    std::size_t i = 0;
    int base = 10;
    // The length test asks for at least one character after the prefix; a bare "0x" stays decimal
    // and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size())
        return std::nullopt;
    // An unsigned parse takes no sign and no second "0x".
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    // The digits must reach the end of the text: "0x12ab" gives 4779, while "12ab" without the
    // prefix is refused.
    const auto [ptr, ec] = std::from_chars(text.data() + i, end, v, base);
    // X11 ids are 32 bits wide.
    if (ec != std::errc() || ptr != end || v > 0xFFFFFFFFu)
        return std::nullopt;
    // Zero is X11's None, not a window.
    if (v == 0)
        return std::nullopt;
    return v;
}

XScreenSaverTarget xscreensaverTarget(const std::vector<std::string>& args,
                                      const std::optional<std::string>& envWindow)
{
    XScreenSaverTarget out;
    bool root = false;
    std::optional<std::string> windowArg;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Works on a copy, so an ignored argument is reported as it was typed.
        std::string a = args[i];
        // Both the old single-dash and the current double-dash spellings.
        if (a.size() > 2 && a[0] == '-' && a[1] == '-')
            a.erase(0, 1);
        if (a == "-root") {
            root = true;
        } else if (a == "-window-id") {
            if (i + 1 >= args.size()) {
                out.kind = XScreenSaverTarget::Kind::Error;
                out.message = "--window-id needs a window id";
                return out;
            }
            // The next argument is taken whatever it looks like, so "--window-id --root" ends as
            // an error about "--root". When the option is repeated, the last value wins.
            windowArg = args[++i];
        } else if (a.rfind("-window-id=", 0) == 0) {
            // 11 is the length of "-window-id=". Nothing after the equals sign still counts as a
            // given id, and it ends in an error below.
            windowArg = a.substr(11);
        } else if (a == "-help" || a == "-h") {
            // Help ends the scan at once and outranks a window or root option already seen.
            out.kind = XScreenSaverTarget::Kind::Help;
            return out;
        } else {
            out.ignored.push_back(args[i]);
        }
    }

    if (windowArg) {
        if (auto id = parseWindowId(*windowArg)) {
            out.kind = XScreenSaverTarget::Kind::Window;
            out.window = *id;
        } else {
            out.kind = XScreenSaverTarget::Kind::Error;
            out.message = "not a window id: \"" + *windowArg + "\"";
        }
        return out;
    }
    if (root) {
        // XScreenSaver hands its own window (or its settings dialog's
        // preview) this way; without it, the root window itself.
        if (envWindow && !envWindow->empty()) {
            // A malformed value is an error and does not fall back to the root window; only an
            // unset or empty one does.
            if (auto id = parseWindowId(*envWindow)) {
                out.kind = XScreenSaverTarget::Kind::Window;
                out.window = *id;
            } else {
                out.kind = XScreenSaverTarget::Kind::Error;
                out.message = "XSCREENSAVER_WINDOW is not a window id: \"" + *envWindow + "\"";
            }
            return out;
        }
        out.kind = XScreenSaverTarget::Kind::Root;
        return out;
    }
    out.kind = XScreenSaverTarget::Kind::Error;
    out.message = "no window to draw in";
    return out;
}

std::string xscreensaverUsage(const std::string& program)
{
    return "usage: " + program + " --root | --window-id <id>\n"
           "Shows the Quillmere screen saver as an XScreenSaver display mode: inside the\n"
           "window named by $XSCREENSAVER_WINDOW or --window-id (decimal or 0x hex), or on\n"
           "the root window. Pictures, drops, date line and music are set with \"quillmere /c\".\n";
}

} // namespace quillmere
