// "quillmere --idle [SECONDS]": the idle watcher, which starts "quillmere /s"
// after the chosen time without input. Runs without any window: a Qt event
// loop over the desktop's idle source.
#pragma once

namespace quillmere {

// `seconds` from the command line, or 0 for the minutes of IdleMinutes.
// Returns the process's exit code once the session has ended.
int runIdleWatcher(int& argc, char** argv, int seconds);

} // namespace quillmere
