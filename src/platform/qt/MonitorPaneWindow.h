// EveryMonitor's window over a monitor beside the primary: a cover that also
// shows a picture of its own with its own drops. PicBack is decoded (ahead,
// on a worker) by its own PictureDecoder and frames are put by its own
// FramePresenter, as on the saver window. Which picture, where it lies and
// when it changes are frmMain's.
#pragma once

#include <QImage>

#include <memory>

#include "CoverWindow.h"
#include "FrameStats.h"
#include "PictureDecoder.h"
#include "saver/PictureSurface.h"
#include "saver/SaverHost.h"

namespace quillmere {

class FramePresenter;

class MonitorPaneWindow final : public CoverWindow, public PictureHost, public PictureSurface {
public:
    explicit MonitorPaneWindow(const CoverInput& input);
    ~MonitorPaneWindow() override;

    void setColor(const QColor& c) override;
    void madeNative() override;

    // PictureHost
    PictureSurface& surface() override { return *this; }
    std::optional<PictureSize> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override;
    void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit) override
    {
        m_decoder.prepare(path, maxPixels, fit);
    }
    void placePic(int left, int top, int width, int height) override;
    int screenWidth() const override { return width(); }
    int screenHeight() const override { return height(); }

    // PictureSurface
    double picInnerWidth() const override;
    double picInnerHeight() const override;
    bool readPicture(Pixel* dst, int width, int height) override;
    bool takePicture(std::vector<Pixel>& buffer, int width, int height) override;
    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override;

    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    class Area;
    QColor m_color = Qt::black;
    FrameStats m_stats;
    PictureDecoder m_decoder;
    Area* m_pic = nullptr;
    QWidget* m_noStrip = nullptr; // panes have no date strip
    QImage m_noStripImage;
    std::unique_ptr<FramePresenter> m_presenter;
};

} // namespace quillmere
