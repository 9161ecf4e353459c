/*
 * Runs xscreensaverTarget on argument lists, each paired with an optional environment value, and
 * checks whether the answer is the root window, a given window, help or an error. The other tests
 * pin which options are set aside as ignored and which texts parseWindowId takes as an id.
 */
#include "startup/XScreenSaverArgs.h"

#include <gtest/gtest.h>

using namespace quillmere;
using Kind = XScreenSaverTarget::Kind;

TEST(XScreenSaverArgs, ChoosesTheWindowToDrawIn)
{
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> env;
        Kind kind;
        std::uint64_t window;
    };
    // The variable counts only together with --root: 0x99 without arguments is still an error.
    // 0x2a00007 and 44040199 are one id in two notations.
    const Case cases[] = {
        {{"--root"}, std::nullopt, Kind::Root, 0},
        {{"-root"}, std::string(""), Kind::Root, 0},
        {{"--root"}, std::string("0x2a00007"), Kind::Window, 0x2a00007},
        {{"--root"}, std::string("44040199"), Kind::Window, 44040199},
        {{"--window-id", "0x1C00005"}, std::nullopt, Kind::Window, 0x1c00005},
        {{"-window-id", "123"}, std::nullopt, Kind::Window, 123},
        {{"--window-id=77"}, std::nullopt, Kind::Window, 77},
        // An explicit id wins over the variable, whatever the order.
        {{"--root", "--window-id", "5"}, std::string("0x99"), Kind::Window, 5},
        {{"--help"}, std::nullopt, Kind::Help, 0},
        {{}, std::nullopt, Kind::Error, 0},
        {{}, std::string("0x99"), Kind::Error, 0},
        {{"--window-id"}, std::nullopt, Kind::Error, 0},
        {{"--root"}, std::string("garbage"), Kind::Error, 0},
    };
    for (const auto& c : cases) {
        const auto t = xscreensaverTarget(c.args, c.env);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(t.kind, c.kind) << shown;
        EXPECT_EQ(t.window, c.window) << shown;
        // A message must come with every error and with no other kind.
        EXPECT_EQ(t.kind == Kind::Error, !t.message.empty()) << shown;
    }
}

TEST(XScreenSaverArgs, UnknownOptionsAreReportedAndIgnored)
{
    const auto t = xscreensaverTarget({"--fps", "--root", "-visual", "default"}, std::nullopt);
    EXPECT_EQ(t.kind, Kind::Root);
    // "default" is listed too: the value after an unknown option is not recognised as belonging to
    // it.
    EXPECT_EQ(t.ignored, (std::vector<std::string>{"--fps", "-visual", "default"}));
}

TEST(XScreenSaverArgs, WindowIdsAreDecimalOrHexAndFitInThirtyTwoBits)
{
    EXPECT_EQ(parseWindowId("0xffffffff"), 0xffffffffu);
    EXPECT_EQ(parseWindowId("4294967295"), 4294967295u);
    EXPECT_EQ(parseWindowId("010"), 10u); // never octal
    // 4294967296 is 2^32, one past the largest id, and the 23-digit number overflows even 64 bits;
    // neither may wrap round to a small id.
    for (const char* bad : {"", "0", "0x", "0x0", "4294967296", "0x100000000", "12a", " 12", "-5", "0xg1",
                            "99999999999999999999999"})
        EXPECT_FALSE(parseWindowId(bad)) << bad;
}
