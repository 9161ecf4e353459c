// Process-wide facts the Qt frontend reads from the environment: the data
// folder as the user's XDG variables and the executable's place give it, and
// the one way a QApplication is made.
#pragma once

#include <QVariantMap>

#include <memory>
#include <optional>

#include "settings/DataFolder.h"

class QApplication;
class QScreen;

namespace quillmere {

DataFolder qtDataFolder();

// The application object for a mode that shows a window, or nothing (after
// a line on stderr) when no display can be opened: Qt itself would abort
// with a core dump there. `program` names us in that line. It goes to the
// Wayland compositor when one runs, else to the X server; `needsX11` (what
// the mode does that only X11 can) sends it to the X server alone.
// With `screenPixels` (the saver's modes) Qt's scaling of a high-dpi desktop
// is switched off, so that one picture pixel is one screen pixel and the
// frames go out unscaled; the desktop's scale is kept for desktopDpi.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const char* program,
                                              bool screenPixels = false, const char* needsX11 = nullptr);

// makeApplication in two steps, for a mode that starts threads of its own
// before Qt: the first sets every variable Qt reads at its start (its
// platform, its scaling, the bus), and must come before any other thread
// runs: setting a variable beside a thread that reads the environment
// (fontconfig does) can crash that thread. Nothing when no display can be
// opened (after a line on stderr).
struct AppEnvironment {
    double desktopScale = 1.0;
    QVariantMap outputScales;
};
std::optional<AppEnvironment> prepareEnvironment(const char* program, bool screenPixels = false,
                                                 const char* needsX11 = nullptr);
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, const AppEnvironment& environment);

// Whether the application's windows live on a Wayland compositor.
bool onWayland();

// The dots per inch of the desktop on `screen`, in the pixels widgets are
// placed in, as the desktop's own text is sized: what the screen reports,
// times the scale Qt was asked for and that this process does itself.
double desktopDpi(const QScreen& screen);

} // namespace quillmere
