// What the saver window logic (frmMain) needs of its window: the picture
// holder PicBack and the area Pic, the screen size, the date strip, the
// cursor, the six timers and the end of the process. The Qt saver window
// implements it; tests use a recording fake. No rules live behind it.
#pragma once

#include <optional>
#include <string>

#include "platform/PictureSurface.h"

namespace quillmere {

// The saver's timers, named as the window names them.
enum class SaverTimer { Timer1, Timer2, Timer3, Timer4, TimerMIDI, TimerCal };

// The timer's own name, for object names and logs.
inline const char* timerName(SaverTimer t)
{
    switch (t) {
    case SaverTimer::Timer1: return "Timer1";
    case SaverTimer::Timer2: return "Timer2";
    case SaverTimer::Timer3: return "Timer3";
    case SaverTimer::Timer4: return "Timer4";
    case SaverTimer::TimerMIDI: return "TimerMIDI";
    case SaverTimer::TimerCal: return "TimerCal";
    }
    return "";
}

// The background colours the BG setting chooses from.
enum class BackColor { White, Black, ButtonFace };

struct PictureSize {
    int width = 0;
    int height = 0;
};

class SaverHost {
public:
    virtual ~SaverHost() = default;

    // The surface the ripple engine reads PicBack from and shows its buffers on.
    virtual PictureSurface& surface() = 0;

    virtual void setBackColor(BackColor color) = 0;

    // Loads the file at `path` into PicBack at its natural size (transparent
    // parts black). Returns its size, or nothing when the file cannot be
    // shown; `error` then says why and PicBack keeps its previous picture.
    // `maxPixels` bounds what the buffers can hold: a bigger picture fails
    // without being decoded.
    virtual std::optional<PictureSize> loadPicture(const std::string& path, long long maxPixels,
                                                   std::string* error) = 0;

    // A hint that `path` is likely to be loaded within about a second; a host
    // may decode it ahead, off the thread that animates, so the change does
    // not stall the drops. Loading works the same without it.
    virtual void preparePicture(const std::string& path) { (void)path; }

    // Sizes Pic and places its top-left corner; left and top may be fractions
    // and are placed by rounding half to even.
    virtual void placePic(double left, double top, int width, int height) = 0;

    // The screen (the window's client area) in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // The date strip picCal with its label lblCal.
    virtual void setDateLineVisible(bool visible) = 0;
    virtual void setDateLineTop(int top) = 0;
    virtual void setDateText(const std::string& text) = 0;

    virtual void setCursorVisible(bool visible) = 0;
    virtual void setTimerEnabled(SaverTimer timer, bool enabled) = 0;

    // Lets pending window events (timers, input, repaints) run and returns.
    virtual void processPendingEvents() = 0;

    // Ends the process at once. A real host never returns from it; a test
    // host does, and the logic then ignores every later event.
    virtual void endProcess() = 0;

    // A line for the user's diagnostics (a picture that could not be shown).
    virtual void report(const std::string& message) = 0;
};

} // namespace quillmere
