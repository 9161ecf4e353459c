// A saver window for unit tests: records every call in order as text, loads
// "pictures" from a table of path -> size (anything else fails), shows
// buffers on a FakePictureSurface, and lets a test run code where pending
// events would be processed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/SaverHost.h"
#include "platform/fake/FakePictureSurface.h"
#include "saver/SaverTimers.h"

namespace quillmere {

class FakeSaverHost : public SaverHost {
public:
    // Pictures that load, by path; every other path fails.
    std::map<std::string, PictureSize> pictures;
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

    PictureSurface& surface() override { return picture; }

    void setBackColor(BackColor c) override
    {
        calls.push_back(std::string("bg ") + (c == BackColor::White ? "white" : c == BackColor::Black ? "black" : "buttonface"));
    }
    // A real host's reader fits the picture as it decodes it; here the
    // fitted size is logged as "fit WxH" after the load, when it differs.
    std::optional<PictureSize> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override
    {
        calls.push_back("load " + path);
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
            calls.push_back("fit " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
            size = PictureSize{fitted.width, fitted.height};
            ++look;
        }
        picture.setPicture(size.width, size.height, look);
        loadedPath = path;
        return size;
    }
    void preparePicture(const std::string& path, long long, const FitRule& fit) override
    {
        calls.push_back("prepare " + path);
        preparedFit = fit;
    }
    FitRule preparedFit;
    void placePic(int left, int top, int width, int height) override
    {
        calls.push_back("place " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + "x" +
                        std::to_string(height));
        picture.innerWidth = width;
        picture.innerHeight = height;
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
    void report(const std::string& message) override { calls.push_back("report " + message); }

    int picLeft = 0;
    int picTop = 0;
};

} // namespace quillmere
