// Pic and PicBack of one Qt window: the picture decoded (ahead, on a worker)
// by its PictureDecoder, where Pic lies in the window, and the frames its
// FramePresenter puts there. The saver window has one, each EveryMonitor
// pane another, as each Win32 window has a PicView. Holds no rule: where Pic
// goes and what it shows are frmMain's.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FramePresenter.h"
#include "PictureDecoder.h"
#include "saver/PictureSurface.h"

namespace quillmere {

class PictureView final : public PictureSurface {
public:
    explicit PictureView(PictureDecoder decoder = {}) : m_decoder(std::move(decoder)) {}

    // The Pic widget and the presenter that draws into it, once the window
    // has made them; `onScreen` says whether frames may reach the screen yet.
    void attach(QWidget& pic, FramePresenter& presenter, std::function<bool()> onScreen)
    {
        m_pic = &pic;
        m_presenter = &presenter;
        m_onScreen = std::move(onScreen);
    }

    PictureDecoder& decoder() { return m_decoder; }
    std::optional<LoadedPicture> load(const std::string& path, long long maxPixels, const FitRule& fit,
                                    std::string* error)
    {
        std::optional<LoadedPicture> loaded = m_decoder.load(path, maxPixels, fit, error);
        // The new picture's fill, or none, replaces the old one's with it.
        if (loaded && m_presenter)
            m_decoder.discard(m_presenter->setFill(m_decoder.picBack().takeFill()).pixels);
        return loaded;
    }
    void prepare(const std::string& path, long long maxPixels, const FitRule& fit)
    {
        m_decoder.prepare(path, maxPixels, fit);
    }
    void place(int left, int top, int width, int height) { m_pic->setGeometry(left, top, width, height); }

    // PictureSurface
    double picInnerWidth() const override { return m_pic->width(); }
    double picInnerHeight() const override { return m_pic->height(); }
    bool readPicture(Pixel* dst, int width, int height) override { return m_decoder.readOnce(dst, width, height); }
    bool takePicture(std::vector<Pixel>& buffer, int width, int height) override
    {
        return m_decoder.take(buffer, width, height);
    }
    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override
    {
        m_presenter->show(src, width, height, changed, m_onScreen());
    }

private:
    PictureDecoder m_decoder;
    QWidget* m_pic = nullptr;
    FramePresenter* m_presenter = nullptr;
    std::function<bool()> m_onScreen;
};

} // namespace quillmere
