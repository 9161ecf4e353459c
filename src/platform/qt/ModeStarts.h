// The start operation of each mode, one file each. Each runs its window and
// returns the process's exit code when the mode has ended.
#pragma once

#include <string>

class QApplication;

namespace quillmere {

int runSaver(QApplication& app);
int runPreview(QApplication& app, const std::string& normalisedCommand);
int runConfig(QApplication& app);

} // namespace quillmere
