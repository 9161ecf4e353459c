// The start operation of each mode, one file each. Each runs its window and
// returns the process's exit code when the mode has ended.
#pragma once

#include <cstdint>
#include <string>

#include "PictureDecoder.h"

class QApplication;

namespace quillmere {

// What the saver starts before Qt's own start-up, which takes about as long
// as decoding a screen-sized photo: the heap's set-up, reading the font
// configuration, and that decode of its first picture, handed to runSaver.
PictureDecoder startSaverEarly();
int runSaver(QApplication& app, PictureDecoder firstPicture);
int runPreview(QApplication& app, std::int64_t parent);
int runConfig(QApplication& app);
// The saver inside foreign X11 window `window` (0: the root window), with no
// exit handling of its own; for the XScreenSaver entry point.
int runXScreenSaver(QApplication& app, std::uint64_t window);

} // namespace quillmere
