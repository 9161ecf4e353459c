// One picture with its own drops on one PictureHost: the loading, fitting,
// centring and rebuilding every shown picture goes through, and the pane
// that holds it with its own ripple engine, for the primary monitor (the
// saver window) and each monitor beside it alike. Chooses no picture:
// frmMain says which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/PixelRect.h"
#include "saver/SaverHost.h"
#include "base/FitRule.h"
#include "saver/RippleEngine.h"

namespace quillmere {

// How a picture is fitted to the screen it is shown on.
struct PictureFit {
    bool large = false; // larger than the screen: scaled down to fit
    bool small = false; // smaller than it both ways: enlarged to fit
    bool blur = false;  // the blurred fill around a picture that leaves room
    // Whether a new screen size can change the picture's size or its fill.
    bool dependsOnScreen() const { return large || small || blur; }
    // The rule for pictures shown on `host`'s screen.
    FitRule on(const PictureHost& host) const
    {
        return FitRule{large, small, host.screenWidth(), host.screenHeight(), blur};
    }
};

struct PictureSetUp {
    bool shown = false;
    // Where Pic now lies, when it was placed (also when the buffers could
    // not be made and the old picture was put back, centred).
    std::optional<PixelRect> pic;
    std::string error; // why it is not shown
    PhotoDate taken;   // when the picture shown was taken
};

// Centres a width x height Pic on the host's screen, the corner rounded
// half to even, and places it.
PixelRect placeCentred(PictureHost& host, int width, int height);

// Loads `path` into the host's PicBack, fits it to the host's screen,
// centres Pic and rebuilds `engine` for it. Nothing changes on the screen
// when the file cannot be shown.
PictureSetUp setUpPictureOn(PictureHost& host, RippleEngine& engine, const std::string& path, PictureFit fit);

// One monitor's picture with its own drops: the primary's (the saver
// window), and with EveryMonitor each monitor beside it.
class MonitorPane {
public:
    // A pane beside the primary: its frames never yield, and its CircleTable
    // is filled at once.
    MonitorPane(PictureHost& host, std::uint64_t seed);
    // The primary's: its frames let events through `yield`, and its
    // CircleTable is filled by the load sequence (engine().fillCircleTable).
    MonitorPane(PictureHost& host, std::uint64_t seed, RippleEngine::Yield yield);
    MonitorPane(const MonitorPane&) = delete;
    MonitorPane& operator=(const MonitorPane&) = delete;

    PictureHost& host() const { return m_host; }
    RippleEngine& engine() { return m_engine; }
    const RippleEngine& engine() const { return m_engine; }
    const std::string& shownPath() const { return m_shownPath; }
    // When the picture shown was taken, as far as its file says.
    const PhotoDate& taken() const { return m_taken; }
    const PixelRect& picRect() const { return m_picRect; }
    // The screen the picture was last placed on.
    int screenW() const { return m_screenW; }
    int screenH() const { return m_screenH; }

    PictureSetUp show(const std::string& path, PictureFit fit);
    // No picture at all: an empty Pic on the background colour.
    void showNothing();
    // Follows the monitor's new size: the picture is fitted again where the
    // fit depends on the screen, else only centred again. The refit, when
    // one was made and failed, says why.
    PictureSetUp screenChanged(PictureFit fit);

private:
    PictureHost& m_host;
    RippleEngine m_engine;
    std::string m_shownPath;
    PhotoDate m_taken;
    PixelRect m_picRect;
    int m_screenW = 0;
    int m_screenH = 0;
};

// Shows `path` on `pane`, telling `host` why when it cannot: one path for
// every monitor's picture, the primary's and each pane's.
bool showOn(SaverHost& host, MonitorPane& pane, const std::string& path, PictureFit fit);
// The pane's monitor changed size: the picture follows it, and a refit that
// failed is told.
void followScreen(SaverHost& host, MonitorPane& pane, PictureFit fit);

} // namespace quillmere
