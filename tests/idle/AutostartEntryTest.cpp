/*
 * Pins the text that starts the watcher from the desktop's autostart and the arguments it starts
 * with: a program path is escaped for an Exec value, the entry joins it with --idle, and
 * idleRequest reads that option back.
 */
#include <gtest/gtest.h>

#include "idle/AutostartEntry.h"

using namespace quillmere;

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscapedAsTheDesktopEntryRulesSay)
{
    // A percent sign is doubled but does not bring quotes by itself; a space, a tab or an
    // apostrophe does. One backslash ends up as four: doubled inside the quotes, then doubled
    // again for the value.
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/quillmere", "/usr/bin/quillmere"},
        {"/home/ann/My Programs/quillmere", "\"/home/ann/My Programs/quillmere\""},
        // Inside quotes ", `, $ and \ take a backslash; the value's own
        // escaping then doubles every backslash.
        {"/opt/a\"b", "\"/opt/a\\\\\"b\""},
        {"/opt/$HOME", "\"/opt/\\\\$HOME\""},
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
        {"/opt/50%", "/opt/50%%"},
        {"/opt/50% off", "\"/opt/50%% off\""},
        {"/opt/tab\there", "\"/opt/tab\\there\""},
        {"/opt/it's", "\"/opt/it's\""},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(desktopExecArgument(path), exec) << path;
}

TEST(AutostartEntry, TheEntryRunsTheWatcherByItsAbsolutePath)
{
    const std::string text = autostartEntryText("/home/ann/My Programs/quillmere");
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/home/ann/My Programs/quillmere\" --idle\n"), std::string::npos);
}

TEST(AutostartEntry, TheWatchersCommandLine)
{
    using Args = std::vector<std::string>;
    EXPECT_FALSE(idleRequest(Args{}).asked);
    EXPECT_FALSE(idleRequest(Args{"/s"}).asked);
    const IdleRequest fromSettings = idleRequest(Args{"--idle"});
    EXPECT_TRUE(fromSettings.asked);
    // Zero with an empty error means no time was given, so a typed 0 has to be an error below.
    EXPECT_EQ(fromSettings.seconds, 0);
    EXPECT_TRUE(fromSettings.error.empty());
    EXPECT_EQ(idleRequest(Args{"--idle", "2"}).seconds, 2);
    for (const Args& bad : {Args{"--idle", "0"}, Args{"--idle", "-3"}, Args{"--idle", "2s"}, Args{"--idle", "x"},
                            Args{"--idle", "2", "3"}, Args{"--idle", "99999999999"}}) {
        const IdleRequest r = idleRequest(bad);
        // A bad request still counts as asked, which tells it from a command line without --idle.
        EXPECT_TRUE(r.asked);
        EXPECT_FALSE(r.error.empty()) << bad[1];
    }
}
