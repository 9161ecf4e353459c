#include "ModeStarts.h"

#include <QApplication>

namespace quillmere {

int runConfig(QApplication&)
{
    return 0;
}

} // namespace quillmere
