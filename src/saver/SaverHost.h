// What the saver window logic (frmMain) needs of its window: the picture
// holder PicBack and the area Pic, the screen size, the date strip, the
// cursor, native timers by id and the end of the process. The Qt and the
// Win32 saver windows implement it; tests use a recording fake. No rules
// live behind it: where things go, which timer runs when and what input
// means are frmMain's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/FitRule.h"
#include "base/PictureSize.h"
#include "overlay/Caption.h"
#include "saver/PictureSurface.h"

namespace quillmere {

// The saver's timers, named as the window names them.
enum class SaverTimer { Timer1, Timer2, Timer3, Timer4, TimerMIDI, TimerCal };
// Their names, intervals and start states: saver/SaverTimers.h.

// The background colours the BG setting chooses from.
enum class BackColor { White, Black, ButtonFace };

// Where one picture with its own drops is shown: PicBack, Pic and the screen
// it is centred on. The saver window is one; with EveryMonitor each monitor
// beside the primary is another (a pane).
class PictureHost {
public:
    virtual ~PictureHost() = default;

    // The surface the ripple engine reads PicBack from and shows its buffers on.
    virtual PictureSurface& surface() = 0;

    // Loads the file at `path` into PicBack (transparent parts black) at the
    // size `fit` gives it, scaled smoothly by the reader that decodes it
    // (readPictureFile). Returns that size, or nothing when the file cannot
    // be shown; `error` then says why and PicBack keeps its previous
    // picture. `maxPixels` bounds what the buffers can hold: a bigger
    // picture fails without being decoded.
    virtual std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                                   std::string* error) = 0;

    // A hint that `path` is likely to be loaded soon (the first picture while
    // the window is made, later ones a few seconds ahead of their change); a
    // host may decode it ahead, off the thread that animates, so the change
    // does not stall the drops; fitting it is part of that work. `maxPixels`
    // and `fit` are loadPicture's. Loading works the same without it.
    virtual void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit)
    {
        (void)path;
        (void)maxPixels;
        (void)fit;
    }

    // Sizes Pic and places its top-left corner, in the window's pixels.
    virtual void placePic(int left, int top, int width, int height) = 0;

    // The screen (the window's client area) in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // The caption strip over this screen's picture, in the date line's
    // colours and font: shown as `caption` says, or taken away when it
    // shows nothing.
    virtual void setCaption(const CaptionStrip& caption) { (void)caption; }
    // How wide `text` is drawn in the date line's font here, in pixels.
    virtual int textWidth(const std::string& text) const
    {
        (void)text;
        return 0;
    }
};

// A pane's name between frmMain and its host. A host numbers its panes as
// it makes them and never gives a number twice in a run: a pane made after
// another went is never taken for it, wherever it lies in memory.
using PaneId = std::uint64_t;

struct PaneOnMonitor {
    PaneId id = 0;
    PictureHost* host = nullptr;
};

struct MonitorPaneList {
    // One per monitor beside the primary, in the order the monitors are listed.
    std::vector<PaneOnMonitor> shown;
    // Panes whose monitors went: off the screen, but alive until released,
    // for frmMain may still be drawing on them when the host hears of it.
    std::vector<PaneId> gone;
};

class SaverHost : public PictureHost {
public:
    virtual void setBackColor(BackColor color) = 0;

    // The desktop's dots per inch, which the date strip's size follows.
    virtual double desktopDpi() const { return 96; }

    // The date strip picCal with its label lblCal.
    virtual void setDateLineVisible(bool visible) = 0;
    virtual void setDateLineTop(int top) = 0;
    virtual void setDateText(const std::string& text) = 0;

    virtual void setCursorVisible(bool visible) = 0;
    // Starts (or restarts) the native timer `timer`, to call frmMain's
    // timerTick every `intervalMs`, and stops it. frmMain decides when.
    virtual void startTimer(SaverTimer timer, int intervalMs) = 0;
    virtual void stopTimer(SaverTimer timer) = 0;

    // Lets pending window events (timers, input, repaints) run and returns.
    // A ripple frame has three points where events may run, and a tick may
    // run several frames' worth of them; frmMain passes one on only when a
    // millisecond has gone by since the last it passed on (by the Clock's
    // steady time), so a host is asked at most about once a millisecond and
    // need not limit it again. Input and timers still get their turn within
    // a millisecond.
    virtual void processPendingEvents() = 0;

    // Ends the process at once. A real host never returns from it; a test
    // host does, and the logic then ignores every later event.
    virtual void endProcess() = 0;

    // EveryMonitor: the monitors beside the primary show pictures of their
    // own instead of plain covers. From then on the host gives each of them a
    // pane and calls frmMain::screenChanged whenever the monitors change.
    virtual void setMonitorPanes(bool on) { (void)on; }
    // The panes as they are now: those on the monitors, and those whose
    // monitors went, which the host keeps until frmMain lets go of them.
    virtual MonitorPaneList monitorPanes() { return {}; }
    // frmMain holds the pane `id` no more: the host may destroy it now, and
    // never before. frmMain lets go of every pane listed as gone, once, and
    // of none that is still on a monitor.
    virtual void releasePane(PaneId id) { (void)id; }

    // A line for the user's diagnostics (a picture that could not be shown).
    virtual void report(const std::string& message) = 0;
};

} // namespace quillmere
