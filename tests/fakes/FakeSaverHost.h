// A saver window for unit tests: records every call in order as text, loads
// "pictures" from a table of path -> size (anything else fails), shows
// buffers on a FakePictureSurface, and lets a test run code where pending
// events would be processed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "saver/SaverHost.h"
#include "fakes/FakePictureSurface.h"
#include "saver/SaverTimers.h"

namespace quillmere {

// The picture side both fakes share: "pictures" load from a table of
// path -> size, every other path fails.
// A real host's reader fits the picture as it decodes it; here the fitted
// size is logged as "fit WxH" (after `prefix`) when it differs.
inline std::optional<LoadedPicture> fakeLoad(const std::map<std::string, PictureSize>& pictures,
                                           const std::map<std::string, PhotoDate>& dates, FakePictureSurface& surface, std::string& loadedPath,
                                           const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error, std::vector<std::string>& calls,
                                           const std::string& prefix)
{
    auto it = pictures.find(path);
    if (it == pictures.end()) {
        if (error) *error = "no such picture";
        return std::nullopt;
    }
    if (static_cast<long long>(it->second.width) * it->second.height > maxPixels) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    PictureSize size = it->second;
    const FittedSize fitted = fit.fitted(size.width, size.height);
    unsigned look = static_cast<unsigned>(std::hash<std::string>{}(path));
    if (fitted.width != size.width || fitted.height != size.height) {
        calls.push_back(prefix + "fit " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
        size = PictureSize{fitted.width, fitted.height};
        ++look;
    }
    surface.setPicture(size.width, size.height, look);
    loadedPath = path;
    const auto date = dates.find(path);
    return LoadedPicture{size, date == dates.end() ? PhotoDate{} : date->second};
}

// A caption as the fakes log it: "caption L T WxH text", or "caption none".
inline std::string fakeCaption(const CaptionStrip& c)
{
    if (!c.shown())
        return "caption none";
    return "caption " + std::to_string(c.strip.left) + " " + std::to_string(c.strip.top) + " " +
           std::to_string(c.strip.width) + "x" + std::to_string(c.strip.height) + " " + c.text;
}

// Every character of the fakes' font is this many pixels wide.
inline constexpr int kFakeCharWidth = 7;

inline std::string fakePlace(FakePictureSurface& surface, int left, int top, int width, int height)
{
    surface.innerWidth = width;
    surface.innerHeight = height;
    return "place " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

// A monitor beside the primary (EveryMonitor): its own Pic and PicBack over
// the saver's table of pictures; its calls go to the saver's log, named
// "paneN " after its id.
class FakePaneHost : public PictureHost {
public:
    FakePaneHost(const std::map<std::string, PictureSize>& pictures, const std::map<std::string, PhotoDate>& dates,
                 std::vector<std::string>& calls, std::string name, int width, int height)
        : screenW(width), screenH(height), m_pictures(pictures), m_dates(dates), m_calls(calls), m_name(std::move(name))
    {
    }
    int screenW;
    int screenH;
    PaneId id = 0; // the host's name for it
    FakePictureSurface picture;
    std::string loadedPath;
    int picLeft = 0;
    int picTop = 0;

    PictureSurface& surface() override { return picture; }
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override
    {
        m_calls.push_back(m_name + " load " + path);
        return fakeLoad(m_pictures, m_dates, picture, loadedPath, path, maxPixels, fit, error, m_calls, m_name + " ");
    }
    void preparePicture(const std::string& path, long long, const FitRule&) override
    {
        m_calls.push_back(m_name + " prepare " + path);
    }
    void placePic(int left, int top, int width, int height) override
    {
        m_calls.push_back(m_name + " " + fakePlace(picture, left, top, width, height));
        picLeft = left;
        picTop = top;
    }
    int screenWidth() const override { return screenW; }
    int screenHeight() const override { return screenH; }
    void setCaption(const CaptionStrip& c) override { m_calls.push_back(m_name + " " + fakeCaption(c)); }
    int textWidth(const std::string& text) const override { return kFakeCharWidth * static_cast<int>(text.size()); }

private:
    const std::map<std::string, PictureSize>& m_pictures;
    const std::map<std::string, PhotoDate>& m_dates;
    std::vector<std::string>& m_calls;
    std::string m_name;
};

class FakeSaverHost : public SaverHost {
public:
    // Pictures that load, by path; every other path fails.
    std::map<std::string, PictureSize> pictures;
    // When each was taken; a picture not named here has no date at all.
    std::map<std::string, PhotoDate> dates;
    int screenW = 1024;
    int screenH = 768;
    double dpi = 96;

    FakePictureSurface picture;
    std::vector<std::string> calls;
    std::map<SaverTimer, bool> timers;
    std::string dateText;
    std::string loadedPath; // what PicBack holds
    int endCount = 0;
    std::function<void()> onProcessEvents;
    // Runs as the saver window begins to load a picture.
    std::function<void()> onLoad;

    PictureSurface& surface() override { return picture; }

    void setBackColor(BackColor c) override
    {
        calls.push_back(std::string("bg ") + (c == BackColor::White ? "white" : c == BackColor::Black ? "black" : "buttonface"));
    }
    // A real host's reader fits the picture as it decodes it; here the
    // fitted size is logged as "fit WxH" after the load, when it differs.
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override
    {
        calls.push_back("load " + path);
        if (onLoad) onLoad();
        return fakeLoad(pictures, dates, picture, loadedPath, path, maxPixels, fit, error, calls, "");
    }
    void preparePicture(const std::string& path, long long, const FitRule& fit) override
    {
        calls.push_back("prepare " + path);
        preparedFit = fit;
    }
    FitRule preparedFit;
    void placePic(int left, int top, int width, int height) override
    {
        calls.push_back(fakePlace(picture, left, top, width, height));
        picLeft = left;
        picTop = top;
    }
    int screenWidth() const override { return screenW; }
    int screenHeight() const override { return screenH; }
    void setDateLineVisible(bool v) override { calls.push_back(std::string("date ") + (v ? "shown" : "hidden")); }
    void setDateLineTop(int top) override { calls.push_back("date top " + std::to_string(top)); }
    void setDateText(const std::string& text) override
    {
        calls.push_back("date text " + text);
        dateText = text;
    }
    void setCaption(const CaptionStrip& c) override { calls.push_back(fakeCaption(c)); }
    int textWidth(const std::string& text) const override { return kFakeCharWidth * static_cast<int>(text.size()); }
    void setCursorVisible(bool v) override { calls.push_back(std::string("cursor ") + (v ? "shown" : "hidden")); }
    double desktopDpi() const override { return dpi; }
    // The native timers: which run, as the window would have them.
    void startTimer(SaverTimer t, int intervalMs) override
    {
        calls.push_back(std::string("start ") + timerName(t) + " " + std::to_string(intervalMs));
        timers[t] = true;
    }
    void stopTimer(SaverTimer t) override
    {
        calls.push_back(std::string("stop ") + timerName(t));
        timers[t] = false;
    }
    void processPendingEvents() override
    {
        if (onProcessEvents) onProcessEvents();
    }
    void endProcess() override
    {
        calls.push_back("end");
        ++endCount;
    }
    // EveryMonitor's panes: what setMonitorPanes asked, and the monitors
    // beside the primary as a test lays them out. A pane whose monitor a test
    // takes away is kept, as a real host keeps it, until frmMain lets go of
    // it, and destroyed then: a later use of it is a use after free.
    bool panesWanted = false;
    std::vector<std::unique_ptr<FakePaneHost>> panes;
    std::map<PaneId, std::unique_ptr<FakePaneHost>> gone;
    std::vector<PaneId> released;
    // Releases of a pane that was not gone (still on a monitor, never made,
    // or released already).
    std::vector<PaneId> wrongReleases;
    FakePaneHost& addMonitor(int width, int height)
    {
        ++m_panesMade;
        panes.push_back(std::make_unique<FakePaneHost>(pictures, dates, calls, "pane" + std::to_string(m_panesMade), width,
                                                       height));
        panes.back()->id = m_panesMade;
        return *panes.back();
    }
    void removeMonitor(std::size_t i)
    {
        gone[panes[i]->id] = std::move(panes[i]);
        panes.erase(panes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void removeMonitors()
    {
        while (!panes.empty())
            removeMonitor(panes.size() - 1);
    }
    void setMonitorPanes(bool on) override
    {
        calls.push_back(std::string("panes ") + (on ? "on" : "off"));
        panesWanted = on;
    }
    MonitorPaneList monitorPanes() override
    {
        MonitorPaneList out;
        for (auto& p : panes)
            out.shown.push_back(PaneOnMonitor{p->id, p.get()});
        for (auto& [id, pane] : gone)
            out.gone.push_back(id);
        return out;
    }
    void releasePane(PaneId id) override
    {
        if (gone.erase(id) == 0) {
            wrongReleases.push_back(id);
            return;
        }
        released.push_back(id);
    }
    void report(const std::string& message) override { calls.push_back("report " + message); }

    int picLeft = 0;
    int picTop = 0;

private:
    PaneId m_panesMade = 0;
};

} // namespace quillmere
