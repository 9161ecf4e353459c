#include "saver/InputRules.h"

#include <cmath>

namespace quillmere {

namespace {

PointerPosition pixelOf(PointerPosition at) { return PointerPosition{std::floor(at.x), std::floor(at.y)}; }

} // namespace

void PointerRules::shownAt(PointerPosition at)
{
    m_pointer = pixelOf(at);
}

SaverHandlers PointerRules::handlers(const PointerEvent& event, SaverArea hit)
{
    SaverHandlers out;
    // Window systems report a move when a window appears, moves or changes
    // under a pointer that stays where it is (a new picture resizes Pic, a
    // monitor comes and gets a cover). The user moved only when the pointer
    // is on another pixel: positions are all in this window's pixels, so one
    // comparison serves every window and every frontend, and a pointer
    // reported in fractions of a pixel by one path and whole pixels by
    // another is still where it was.
    const PointerPosition pixel = pixelOf(event.at);
    const bool moved = !m_pointer || *m_pointer != pixel;
    m_pointer = pixel;
    // While a button is held, the area it went down on has the pointer, as
    // the window system gives it: a press on Pic released over the
    // background is Pic's release, and ends nothing.
    const SaverArea area = m_pressArea.value_or(hit);
    // The covers stand for the background on the other monitors.
    const bool background = area == SaverArea::Background || area == SaverArea::Cover;
    switch (event.action) {
    case PointerAction::Move:
        if (!moved || area == SaverArea::DateStrip)
            return out;
        out.add(area == SaverArea::Pic ? SaverHandler::PicMouseMove : SaverHandler::FormMouseMove);
        return out;
    case PointerAction::Press:
        m_pressArea = hit;
        if (hit == SaverArea::Pic)
            out.add(SaverHandler::PicMouseDown);
        return out;
    case PointerAction::DoubleClick:
        m_pressArea = hit;
        if (hit == SaverArea::Background || hit == SaverArea::Cover)
            out.add(SaverHandler::FormDblClick);
        return out;
    case PointerAction::Release: {
        const bool pressed = m_pressArea.has_value();
        m_pressArea.reset();
        if (!background)
            return out;
        // The window's own order: the release, then the click of a press and
        // release both on the background.
        out.add(SaverHandler::FormMouseUp);
        if (pressed)
            out.add(SaverHandler::FormClick);
        return out;
    }
    }
    return out;
}

KeyRule keyRule(int KeyAscii)
{
    switch (KeyAscii) {
    case 32: return KeyRule::NextPicture;
    case 'n':
    case 'q':
    case 's': return KeyRule::Music;
    default: return KeyRule::End;
    }
}

} // namespace quillmere
