#include "saver/MouseExit.h"

#include <cmath>
#include <limits>

namespace quillmere {

bool MouseExit::count(MouseKind kind, double now)
{
    if (!m_armed)
        return false;
    // Saturates: only a sensitivity of 0 or less lets the count run that far,
    // and then it never ends the saver anyway.
    if (m_mouseCount < std::numeric_limits<std::int16_t>::max())
        ++m_mouseCount;
    if (m_mouseCount == m_mouseSen)
        return true;
    auto& first = m_firstMoveTime[static_cast<int>(kind)];
    if (first == 0) {
        // Half seconds go to the even neighbour, as every rounding here does.
        first = static_cast<std::int32_t>(std::nearbyint(now));
    } else if (now - first > 10) {
        first = 0;
        m_mouseCount = 0;
    }
    return false;
}

} // namespace quillmere
