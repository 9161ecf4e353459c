// What pointer and key input means to the saver: which of the window's
// element handlers a pointer event runs (a move onto the pixel the pointer
// was already on is none, and the area a button went down on keeps the
// pointer until it comes up), and what a character key at Pic does. The
// counted mouse events are MouseExit's; whether input is taken at all, and
// what ending means, are frmMain's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace quillmere {

// Pointer input as every frontend hands it over, in the saver window's
// pixels (a cover's points too, measured from the saver window's origin).
// A second press in quick succession comes as DoubleClick, not Press.
enum class PointerAction { Move, Press, Release, DoubleClick };
enum class PointerWindow { Saver, Cover };
struct PointerPosition {
    double x = 0;
    double y = 0;
    bool operator==(const PointerPosition&) const = default;
};
struct PointerEvent {
    PointerAction action;
    PointerWindow window;
    PointerPosition at;
};
// Where a pointer event lands, as the exit rules see it.
enum class SaverArea { Background, Pic, DateStrip, Cover };

// The saver window's element handlers that pointer input runs.
enum class SaverHandler { FormMouseMove, PicMouseMove, PicMouseDown, FormDblClick, FormMouseUp, FormClick };

// The handlers one event runs, in the order the window runs them.
struct SaverHandlers {
    std::array<SaverHandler, 2> run{};
    std::size_t count = 0;
    void add(SaverHandler h) { run[count++] = h; }
    const SaverHandler* begin() const { return run.data(); }
    const SaverHandler* end() const { return run.data() + count; }
};

class PointerRules {
public:
    // Where the pointer is when the window shows, if the window system says.
    void shownAt(PointerPosition at);
    // The handlers `event` runs; `hit` is the area it lands on.
    SaverHandlers handlers(const PointerEvent& event, SaverArea hit);

private:
    // The pixel the pointer was last seen on, and the area a button went
    // down on while it is held.
    std::optional<PointerPosition> m_pointer;
    std::optional<SaverArea> m_pressArea;
};

// What a character key at Pic does: Space shows the next picture, n, q and
// s steer the music, and every other key ends the saver.
enum class KeyRule { NextPicture, Music, End };
KeyRule keyRule(int KeyAscii);

} // namespace quillmere
