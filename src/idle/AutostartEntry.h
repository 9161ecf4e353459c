// The XDG autostart entry that starts the idle watcher with the session, and
// the watcher's command line. The text only: where the file goes and who
// writes it is the platform's (the dialog alone writes or removes it, so an
// entry the user has edited is replaced only when the user asks the dialog
// to turn the watcher on).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The entry's file name in an autostart folder ($XDG_CONFIG_HOME/autostart).
inline constexpr const char* kAutostartFileName = "quillmere-idle.desktop";

// One argument of an Exec key as the Desktop Entry rules want it: quoted when
// it holds a reserved character (a blank among them), with the characters
// that stay special inside quotes escaped; then escaped as a string value,
// and a "%" doubled, so the launcher reads back exactly `arg`.
std::string desktopExecArgument(std::string_view arg);

// The whole entry for the program at the absolute path `program`.
std::string autostartEntryText(std::string_view program);

// "--idle" and "--idle SECONDS": the watcher instead of a mode.
struct IdleRequest {
    bool asked = false;  // the first argument is --idle
    int seconds = 0;     // from the command line; 0: IdleMinutes decides
    std::string error;   // non-empty: a bad command line, to print
};
IdleRequest idleRequest(const std::vector<std::string>& args);

} // namespace quillmere
