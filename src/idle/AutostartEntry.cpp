/*
 * Builds the desktop entry whose Exec line runs the given program with --idle, and parses that
 * same flag when the program is started with it. Both halves work on strings alone, and the flag
 * is spelled out in each, so a change to one has to be made in the other.
 */
#include "idle/AutostartEntry.h"

#include <charconv>

namespace quillmere {

std::string desktopExecArgument(std::string_view arg)
{
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument needs the quotes too, or it would vanish from the command line.
    const bool quote = arg.empty() || arg.find_first_of(reserved) != std::string_view::npos;
    std::string exec;
    if (quote)
        exec += '"';
    for (const char c : arg) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            exec += '\\';
        exec += c;
        if (c == '%')
            exec += '%';
    }
    if (quote)
        exec += '"';

    // The key's value is a string: its own escapes come on top.
    std::string value;
    // A second pass, because the reader undoes the string escapes before the quoting: a $ inside
    // quotes is \$ after the first pass and \\$ after this one.
    for (const char c : exec) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

std::string autostartEntryText(std::string_view program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillmere idle watcher\n"
           "Comment=Starts the Quillmere screen saver after the minutes without input chosen in its settings\n"
           "Exec=" + desktopExecArgument(program) + " --idle\n"
           "Icon=quillmere\n"
           "NoDisplay=true\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

IdleRequest idleRequest(const std::vector<std::string>& args)
{
    IdleRequest r;
    if (args.empty() || args[0] != "--idle")
        return r;
    r.asked = true;
    if (args.size() == 1)
        return r;
    const std::string& s = args[1];
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character that doesn't fit, so "10s" is caught by the end
    // check, "-5" by the sign check and a number too large for int by ec. On an error seconds
    // stays 0, which alone would mean the settings decide, so error has to be looked at first.
    if (args.size() > 2 || ec != std::errc() || end != s.data() + s.size() || value <= 0)
        r.error = "--idle takes one whole number of seconds above 0, or nothing to use the minutes of the settings";
    else
        r.seconds = value;
    return r;
}

} // namespace quillmere
