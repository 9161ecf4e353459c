#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace quillmere {

void endProcessNow()
{
    std::fflush(nullptr);
    // No handler of any window or timer runs after this, and no exit handler
    // either: one could still talk to a window destroyed behind Qt's back.
    // The music ends with the process; every setting was stored when it
    // changed.
    std::_Exit(0);
}

} // namespace quillmere
