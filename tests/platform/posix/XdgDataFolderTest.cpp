/*
 * Checks how the data folders are worked out from environment variables and the executable's
 * folder. The environment comes in as a lambda, so the real one is neither read nor changed, while
 * a temporary tree supplies the files that the media lookup has to find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/XdgDataFolder.h"
#include "support/TempFolder.h"

using namespace quillmere;
namespace fs = std::filesystem;

TEST(XdgDataFolder, FollowsXdgThenTheExecutablesShareFolders)
{
    const quillmere::testsupport::TempFolder dir("qm-xdg");
    const auto user = dir.path / "user";
    const auto shared = dir.path / "shared";
    fs::create_directories(user / "Corvalinth/Quillmere");
    fs::create_directories(shared / "Corvalinth/Quillmere");
    // The song exists only in the shared folder, so finding it proves that the lookup moves on
    // from the user's folder.
    std::ofstream(shared / "Corvalinth/Quillmere/1.mid") << "x";

    auto env = [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_DATA_HOME")
            return user.string();
        if (std::string(name) == "XDG_DATA_DIRS")
            return "relative/ignored:" + shared.string();
        return std::nullopt;
    };
    const auto f = resolveXdgDataFolder(env, "/opt/q/bin");
    EXPECT_EQ(f.path(), user.string() + "/Corvalinth/Quillmere/");
    EXPECT_EQ(f.media("1.mid"), shared.string() + "/Corvalinth/Quillmere/1.mid");
    // Order matters here: user folder, shared folders, then those near the executable. The
    // relative entry is dropped, and the dots stay unresolved in the text.
    EXPECT_EQ(f.searchFolders(), (std::vector<std::string>{
                                     f.path(), shared.string() + "/Corvalinth/Quillmere/",
                                     "/opt/q/bin/../share/Corvalinth/Quillmere/",
                                     "/opt/q/bin/../../share/Corvalinth/Quillmere/",
                                     "/opt/q/bin/share/Corvalinth/Quillmere/"}));

    auto homeOnly = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "HOME")
            return "/home/u";
        if (std::string(name) == "XDG_DATA_HOME")
            return "relative"; // invalid, ignored
        return std::nullopt;
    };
    // With an empty executable folder no share folders are added, and the unset XDG_DATA_DIRS
    // falls back to the two standard system folders.
    const auto d = resolveXdgDataFolder(homeOnly, "");
    EXPECT_EQ(d.path(), "/home/u/.local/share/Corvalinth/Quillmere/");
    EXPECT_EQ(d.searchFolders(), (std::vector<std::string>{d.path(), "/usr/local/share/Corvalinth/Quillmere/",
                                                           "/usr/share/Corvalinth/Quillmere/"}));
}
