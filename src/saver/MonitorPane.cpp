#include "saver/MonitorPane.h"

#include <cmath>
#include <utility>

#include "base/PictureSize.h"

namespace quillmere {

PixelRect placeCentred(PictureHost& host, int width, int height)
{
    // Half pixels are placed by rounding half to even, like every other
    // conversion to whole pixels in this program.
    const double left = host.screenWidth() / 2.0 - width / 2.0;
    const double top = host.screenHeight() / 2.0 - height / 2.0;
    const PixelRect r{static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top)), width, height};
    host.placePic(r.left, r.top, width, height);
    return r;
}

PictureSetUp setUpPictureOn(PictureHost& host, RippleEngine& engine, const std::string& path, PictureFit fit)
{
    PictureSetUp out;
    // Fitted where it is decoded: from here on the picture is one of the
    // fitted size in every way.
    auto size = host.loadPicture(path, kMaxPicturePixels, fit.on(host), &out.error);
    if (size && !RippleEngine::fitsPicSize(size->width, size->height))
        out.error = "the picture is too large";
    if (!size || !out.error.empty())
        return out;
    out.taken = size->taken;
    out.pic = placeCentred(host, size->width, size->height);
    if (!engine.rebuild()) {
        // Out of memory for the buffers: the old picture stays, centred.
        out.error = "not enough memory";
        out.pic = placeCentred(host, engine.width(), engine.height());
        return out;
    }
    out.shown = true;
    return out;
}

MonitorPane::MonitorPane(PictureHost& host, std::uint64_t seed)
    // A pane's frame never yields: it runs right after the primary's, which
    // gives input its turn, and a monitor change inside it would take the
    // pane away under its own frame.
    : m_host(host), m_engine(host.surface(), [] {}, seed)
{
    m_engine.fillCircleTable();
}

MonitorPane::MonitorPane(PictureHost& host, std::uint64_t seed, RippleEngine::Yield yield)
    : m_host(host), m_engine(host.surface(), std::move(yield), seed)
{
}

PictureSetUp MonitorPane::show(const std::string& path, PictureFit fit)
{
    PictureSetUp r = setUpPictureOn(m_host, m_engine, path, fit);
    if (r.pic) {
        m_picRect = *r.pic;
        m_screenW = m_host.screenWidth();
        m_screenH = m_host.screenHeight();
    }
    if (r.shown) {
        m_shownPath = path;
        m_taken = r.taken;
    }
    return r;
}

void MonitorPane::showNothing()
{
    m_picRect = placeCentred(m_host, 0, 0);
    m_screenW = m_host.screenWidth();
    m_screenH = m_host.screenHeight();
    m_engine.rebuild();
    m_shownPath.clear();
    m_taken = PhotoDate{};
}

PictureSetUp MonitorPane::screenChanged(PictureFit fit)
{
    PictureSetUp refit;
    refit.shown = true;
    if (m_host.screenWidth() == m_screenW && m_host.screenHeight() == m_screenH)
        return refit;
    // A fit that depends on the screen is made again from the file;
    // otherwise the picture, rings and all, is only centred again.
    if (fit.dependsOnScreen() && !m_shownPath.empty()) {
        refit = show(m_shownPath, fit);
        if (refit.shown)
            return refit;
    }
    m_picRect = placeCentred(m_host, m_engine.width(), m_engine.height());
    m_screenW = m_host.screenWidth();
    m_screenH = m_host.screenHeight();
    return refit;
}

bool showOn(SaverHost& host, MonitorPane& pane, const std::string& path, PictureFit fit)
{
    const PictureSetUp r = pane.show(path, fit);
    if (!r.shown)
        host.report("Cannot show picture \"" + path + "\": " + r.error);
    return r.shown;
}

void followScreen(SaverHost& host, MonitorPane& pane, PictureFit fit)
{
    const PictureSetUp refit = pane.screenChanged(fit);
    if (!refit.shown)
        host.report("Cannot show picture \"" + pane.shownPath() + "\": " + refit.error);
}

} // namespace quillmere
