// Process-wide facts the Qt frontend reads from the environment: the data
// folder as the user's XDG variables and the executable's place give it, and
// the one way a QApplication is made.
#pragma once

#include <memory>

#include "settings/DataFolder.h"

class QApplication;

namespace quillmere {

DataFolder qtDataFolder();

// The application object for a mode that shows a window, or nothing (after
// a line on stderr) when the X display cannot be opened: Qt itself would
// abort with a core dump there. `program` names us in that line.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const char* program);

} // namespace quillmere
