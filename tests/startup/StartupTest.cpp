/*
 * Checks the path from command-line text to the action started: the text is normalised, a key is
 * cut from it and mapped to a mode, and Main calls the host for that mode. The parsing tests are
 * tables run row by row. The Main tests use a host that logs its calls and gives preset answers,
 * so both the choice and the order of calls are compared.
 */
#include <gtest/gtest.h>

#include "startup/CommandLine.h"
#include "startup/Main.h"

using namespace quillmere;

TEST(CommandLine, ModeKeys)
{
    struct Case {
        std::string text;
        std::string key;
        Mode mode;
    };
    // The key is at most the first two characters, in lower case, once the blanks are trimmed:
    // "/s5" gives "/s", while "s" stays "s". An empty key selects the saver, an unknown one no
    // mode.
    const Case cases[] = {
        {"", "", Mode::Saver},
        {"    ", "", Mode::Saver},
        {"/s", "/s", Mode::Saver},
        {"/S", "/s", Mode::Saver},
        {"  /s  ", "/s", Mode::Saver},
        {"/s5", "/s", Mode::Saver},
        {"\t/s", "\t/", Mode::None}, // only blanks are trimmed
        {"/c:1234", "/c", Mode::Config},
        {"/C", "/c", Mode::Config},
        {"/p 1234", "/p", Mode::Preview},
        {"/P:99", "/p", Mode::Preview},
        {"/a 99", "/a", Mode::Password},
        {"s", "s", Mode::None},
        {"-s", "-s", Mode::None},
        {"/x", "/x", Mode::None},
        {"/", "/", Mode::None},
    };
    for (const auto& c : cases) {
        const std::string key = modeKey(normaliseCommand(c.text));
        EXPECT_EQ(key, c.key) << '"' << c.text << '"';
        EXPECT_EQ(modeForKey(key), c.mode) << '"' << c.text << '"';
    }
    EXPECT_EQ(commandText({"/p", "1234"}), "/p 1234");
}

// Only a first argument of exactly --help or --version is answered before the
// mode rules; every command line that selects a mode keeps selecting it.
TEST(CommandLine, HelpAndVersionComeBeforeTheModeKey)
{
    struct Case {
        std::vector<std::string> args;
        InfoRequest request;
    };
    // The match is exact and looks at the first argument alone: capitals, a leading blank or an
    // added "=all" each give None, and "--version" followed by "--help" answers Version.
    const Case cases[] = {
        {{"--help"}, InfoRequest::Help},
        {{"--version"}, InfoRequest::Version},
        {{"--help", "/s"}, InfoRequest::Help},
        {{"--version", "--help"}, InfoRequest::Version},
        {{}, InfoRequest::None},
        {{"/s", "--help"}, InfoRequest::None},
        {{"/c", "--version"}, InfoRequest::None},
        {{"--HELP"}, InfoRequest::None},
        {{" --help"}, InfoRequest::None},
        {{"--help=all"}, InfoRequest::None},
        {{"-h"}, InfoRequest::None},
        {{"--versio"}, InfoRequest::None},
    };
    for (const auto& c : cases) {
        const std::string text = commandText(c.args);
        EXPECT_EQ(infoRequest(c.args), c.request) << '"' << text << '"';
        // Whatever is answered here selected no mode before.
        if (c.request != InfoRequest::None) {
            // For example, "--help" is cut to the key "--", which belongs to no mode.
            EXPECT_EQ(modeForKey(modeKey(normaliseCommand(text))), Mode::None) << '"' << text << '"';
        }
    }
}

TEST(CommandLine, PreviewHandleIsTheLongestNumericSuffix)
{
    struct Case {
        const char* cmd;
        std::int64_t handle;
    };
    // The suffix must itself read as a number: "/p 12ab" has none and gives 0, "/p 0x10" gives the
    // 10 after the x, and the minus sign of -5 is kept. Halves go to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4.
    const Case cases[] = {
        {"/p 1234", 1234}, {"/p:1234", 1234}, {"/p   1234  ", 1234}, {"/p", 0},
        {"/p -5", -5},     {"/p 2.5", 2},      {"/p 3.5", 4},         {"/p:abc", 0},
        {"/p 12ab", 0},    {"/p 0x10", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewParentHandle(normaliseCommand(c.cmd)), c.handle) << c.cmd;
}

namespace {
class RecordingHost : public StartupHost {
public:
    bool dialogOpen = false;
    bool others = false;
    std::vector<std::string> calls;

    bool displayPropertiesOpen() override { calls.push_back("find"); return dialogOpen; }
    bool anotherInstanceRunning() override { calls.push_back("instance"); return others; }
    int startSaver() override { calls.push_back("saver"); return 0; }
    int startPreview(std::int64_t parent) override { calls.push_back("preview " + std::to_string(parent)); return 0; }
    int startConfig() override { calls.push_back("config"); return 0; }
    int startPassword() override { calls.push_back("password"); return 0; }
};

// A new host for each call keeps the logs apart. Its answers are set before Main, which asks for
// them while it runs; the value Main returns is not compared.
std::vector<std::string> run(const std::string& text, bool dialogOpen, bool others)
{
    RecordingHost h;
    h.dialogOpen = dialogOpen;
    h.others = others;
    Main(text, h);
    return h.calls;
}
using V = std::vector<std::string>;
} // namespace

TEST(Main, SecondInstanceRuleAppliesToSlashSOnly)
{
    EXPECT_EQ(run("/s", false, false), (V{"find", "instance", "saver"}));
    EXPECT_EQ(run("/s", false, true), (V{"find", "instance"}));   // refused
    // With the dialog open the instance query is skipped altogether, so a running instance makes
    // no difference.
    EXPECT_EQ(run("/s", true, true), (V{"find", "saver"}));       // settings dialog open
    // Empty text selects the saver mode as well, so the refusal goes by the key "/s" and not by
    // the mode.
    EXPECT_EQ(run("", false, true), (V{"find", "saver"}));        // empty command line never refused
    EXPECT_EQ(run(" /P 77 ", false, true), (V{"find", "preview 77"}));
    EXPECT_EQ(run("/p:abc", false, true), (V{"find", "preview 0"})); // the number, parsed once
    EXPECT_EQ(run("/c:1234", false, true), (V{"find", "config"}));
    EXPECT_EQ(run("/a", false, false), (V{"find", "password"}));
    // Without a mode the dialog query is still made, but nothing is started.
    EXPECT_EQ(run("/x", false, false), (V{"find"}));
}
