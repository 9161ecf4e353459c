#include "ModeStarts.h"

#include <QApplication>

namespace quillmere {

int runSaver(QApplication&)
{
    return 0;
}

} // namespace quillmere
