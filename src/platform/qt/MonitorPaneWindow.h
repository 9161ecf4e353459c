// EveryMonitor's window over a monitor beside the primary: a cover that also
// shows a picture of its own with its own drops, through its own PictureView
// as the saver window does. Which picture, where it lies and
// when it changes are frmMain's.
#pragma once

#include <QImage>

#include <memory>

#include "CoverWindow.h"
#include "FrameStats.h"
#include "PictureView.h"
#include "saver/SaverHost.h"

namespace quillmere {

class FramePresenter;
class CaptionWidget;

class MonitorPaneWindow final : public CoverWindow, public PictureHost {
public:
    explicit MonitorPaneWindow(const CoverInput& input);
    ~MonitorPaneWindow() override;

    void setColor(const QColor& c) override;
    void madeNative() override;

    // PictureHost
    PictureSurface& surface() override { return m_view; }
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override
    {
        return m_view.load(path, maxPixels, fit, error);
    }
    void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit) override
    {
        m_view.prepare(path, maxPixels, fit);
    }
    void placePic(int left, int top, int width, int height) override { m_view.place(left, top, width, height); }
    int screenWidth() const override { return width(); }
    int screenHeight() const override { return height(); }
    void setCaption(const CaptionStrip& caption) override;
    int textWidth(const std::string& text) const override;

    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    class Area;
    QColor m_color = Qt::black;
    FrameStats m_stats;
    PictureView m_view;
    Area* m_pic = nullptr;
    // Panes have no date strip: their one strip is the caption.
    CaptionWidget* m_caption = nullptr;
    std::unique_ptr<FramePresenter> m_presenter;
};

} // namespace quillmere
