// The program's one entry point: normalise the command line, apply the
// second-instance test and start exactly one mode. The host supplies the
// platform answers and the mode start operations.
#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

class StartupHost {
public:
    virtual ~StartupHost() = default;
    // A viewable top-level window titled exactly "Display Properties" exists.
    virtual bool displayPropertiesOpen() = 0;
    // Another instance of this program runs. Called once, for "/s" only.
    virtual bool anotherInstanceRunning() = 0;
    // The mode start operations. Each returns the process's exit code once
    // its window has gone (or at once when it ends without a window).
    virtual int startSaver() = 0;
    // The preview inside the host window the command names (0 or less: none).
    virtual int startPreview(std::int64_t parentHandle) = 0;
    virtual int startConfig() = 0;
    virtual int startPassword() = 0;
};

enum class Mode { Saver, Preview, Config, Password, None };

// The mode the key selects ("" and "/s" the saver, "/p", "/c", "/a").
Mode modeForKey(const std::string& modeKey);

// Runs start-up for `commandText` (the arguments after the program name).
// Returns the exit code of the process.
int Main(const std::string& commandText, StartupHost& host);

} // namespace quillmere
