#include "ModeStarts.h"

#include <QApplication>

#include <iostream>

namespace quillmere {

int runXScreenSaver(QApplication&, std::uint64_t)
{
    std::cerr << "quillmere-xscreensaver: the saver window is not available in this build\n";
    return 1;
}

} // namespace quillmere
