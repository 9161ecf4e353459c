/*
 * Turns the program's arguments into the values start-up decides on. commandText makes one line of
 * them and normaliseCommand trims and lowers it; modeKey and previewParentHandle then both expect
 * that normalised line. infoRequest stands apart and looks at the untouched argument list, so its
 * two words must match in case as well.
 */
#include "startup/CommandLine.h"

#include <charconv>
#include <cmath>

#include "Version.h"
#include "settings/Text.h"

namespace quillmere {

std::string commandText(const std::vector<std::string>& args)
{
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ' ';
        out += args[i];
    }
    return out;
}

std::string normaliseCommand(std::string_view text)
{
    // A line of blanks only makes b meet e, and the result is empty, which modeForKey treats like
    // no arguments: the saver starts.
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return toLowerAscii(text.substr(b, e - b));
}

std::string modeKey(std::string_view normalised)
{
    // substr shortens the count when the text is shorter, so empty text is fine. "/c:1234" gives
    // "/c".
    return std::string(normalised.substr(0, 2));
}

namespace {
// A decimal number with optional sign, fraction and blanks around it.
bool parseNumber(std::string_view s, double& out)
{
    std::size_t i = 0;
    std::size_t e = s.size();
    while (i < e && s[i] == ' ')
        ++i;
    while (e > i && s[e - 1] == ' ')
        --e;
    if (i == e)
        return false;
    const bool negative = s[i] == '-';
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (s[i] == '+' || s[i] == '-')
        ++i;
    // Digits with at most one point, nothing else: no second sign, no
    // exponent, no "inf" or "nan", and the same in every locale.
    if (i == e || !(s[i] == '.' || (s[i] >= '0' && s[i] <= '9')))
        return false;
    const auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + e, out, std::chars_format::fixed);
    // Comparing ptr with the end refuses text with anything left over, such as "12a" or "1 2".
    if (ec != std::errc() || ptr != s.data() + e)
        return false;
    if (negative)
        out = -out;
    return std::isfinite(out);
}
} // namespace

std::int64_t previewParentHandle(std::string_view cmd)
{
    // Tries the whole line first and drops one character from the front each time. For "/p 1234"
    // the first two tries fail and " 1234" gives 1234; for "/p 12 34" the blank inside spoils the
    // longer tries and the result is 34. Empty text skips the loop.
    for (std::size_t n = cmd.size(); n >= 1; --n) {
        double v = 0;
        if (parseNumber(cmd.substr(cmd.size() - n), v)) {
            const double r = std::nearbyint(v); // default rounding: half to even
            // Converting a double outside the range of int64_t is undefined, so the limit sits
            // just inside it, at 9.2e18. The 0 returned makes PreviewForm::start give up.
            if (r < -9.2e18 || r > 9.2e18)
                return 0;
            return static_cast<std::int64_t>(r);
        }
    }
    return 0;
}

InfoRequest infoRequest(const std::vector<std::string>& args)
{
    if (args.empty())
        return InfoRequest::None;
    if (args[0] == "--help")
        return InfoRequest::Help;
    if (args[0] == "--version")
        return InfoRequest::Version;
    return InfoRequest::None;
}

std::string usageText(const std::string& program)
{
    return "Usage: " + program + " [/s | /c | /p <window id> | /a]\n"
           "       " + program + " --idle [SECONDS]\n"
           "       " + program + " --help | --version\n"
           "Shows your own pictures under falling water drops: the Quillmere screen saver.\n"
           "\n"
           "  (nothing), /s    run the saver full screen; a second /s is refused while\n"
           "                   one runs\n"
           "  /c               open the settings dialog\n"
           "  /p <window id>   show a still preview inside that X11 window (decimal)\n"
           "  /a               change the password: nothing to do on Linux, ends at once\n"
           "  --idle [SECONDS] watch for the time without input (SECONDS, or the\n"
           "                   minutes chosen in the settings) and start the saver\n"
           "                   then; one watcher runs per session\n"
           "  --help           print this help and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Only the first two characters of the command line choose the mode, in any\n"
           "letter case (/S and /c:1234 work too); any other command line does nothing.\n"
           "While the saver runs: space shows the next picture, n plays the next song,\n"
           "q stops the music, s starts it; any other key, a click or moving the mouse\n"
           "ends it. See the manual page " + program + "(1).\n";
}

std::string versionText(const std::string& program)
{
    // QUILLMERE_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    return program + " " QUILLMERE_VERSION "\n"
           "Copyright (c) 2026 Corvalinth. Licensed under the MIT licence.\n";
}

} // namespace quillmere
