#include "startup/Main.h"

#include "startup/CommandLine.h"

namespace quillmere {

Mode modeForKey(const std::string& key)
{
    if (key.empty() || key == "/s")
        return Mode::Saver;
    if (key == "/p")
        return Mode::Preview;
    if (key == "/c")
        return Mode::Config;
    if (key == "/a")
        return Mode::Password;
    return Mode::None;
}

int Main(const std::string& text, StartupHost& host)
{
    const std::string cmd = normaliseCommand(text);
    const std::string key = modeKey(cmd);
    // Asked for every mode, as the answer is cheap and the order is fixed.
    const bool settingsDialog = host.displayPropertiesOpen();
    // Only "/s" is refused: an empty command line always starts, and while the
    // system's settings dialog is open its own preview instance is running.
    if (key == "/s" && !settingsDialog && host.anotherInstanceRunning())
        return 0;
    switch (modeForKey(key)) {
    case Mode::Saver:
        return host.startSaver();
    case Mode::Preview:
        return host.startPreview(previewParentHandle(cmd));
    case Mode::Config:
        return host.startConfig();
    case Mode::Password:
        return host.startPassword();
    case Mode::None:
        break;
    }
    return 0;
}

} // namespace quillmere
