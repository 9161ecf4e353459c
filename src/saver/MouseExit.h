// The exit rule for mouse events: once armed (some seconds after the start),
// each mouse event of the three kinds counts, and MouseSen of them end the
// saver; ten seconds after the first of a kind the count starts again. Owns
// the count and each kind's FirstMoveTime; which event is of which kind, and
// what ending means, are frmMain's.
#pragma once

#include <array>
#include <cstdint>

namespace quillmere {

// The three kinds of mouse event that count towards MouseSen; each keeps its
// own FirstMoveTime.
enum class MouseKind { BackgroundMove = 0, PicMove = 1, PicPress = 2 };

class MouseExit {
public:
    void setSensitivity(std::int16_t mouseSen) { m_mouseSen = mouseSen; }
    void arm() { m_armed = true; }

    // One mouse event of `kind` at `now` (seconds since midnight); true when
    // it ends the saver. Nothing counts before the rule is armed.
    bool count(MouseKind kind, double now);

    std::int16_t MouseSen() const { return m_mouseSen; }
    std::int16_t MouseCount() const { return m_mouseCount; }
    std::int32_t FirstMoveTime(MouseKind kind) const { return m_firstMoveTime[static_cast<int>(kind)]; }
    bool armed() const { return m_armed; }

private:
    std::int16_t m_mouseSen = 0;
    bool m_armed = false;
    std::int16_t m_mouseCount = 0;
    std::array<std::int32_t, 3> m_firstMoveTime{};
};

} // namespace quillmere
