// The saver's window in Qt: the widgets Pic, picCal and lblCal, a QTimer per
// timer the core starts, and the forwarding of every event to frmMain, which
// decides. Decoding, presenting frames, statistics and heap warming each sit
// in their own helper.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FrameStats.h"
#include "HeapWarmer.h"
#include "PictureView.h"
#include "overlay/DateLine.h"
#include "saver/SaverHost.h"
#include "saver/frmMain.h"

class QLabel;
namespace quillmere {
class CaptionWidget;
}
class QTimer;
namespace quillmere::x11 {
class DpmsWatch;
}
namespace quillmere::wayland {
class OutputPowerWatch;
}

namespace quillmere {

class SaverParts;
class PicArea;
class FramePresenter;
class MonitorCovers;

class SaverWindow : public QWidget, public SaverHost {
    Q_OBJECT
public:
    struct Options {
        // 0: a top-level window over the whole screen. Otherwise the X11 id
        // of a foreign window to live in: a child covering it, and the saver
        // is hosted (input there ends nothing).
        std::uint64_t embedInto = 0;
        // Whether the background music plays.
        bool music = true;
        // What ends the process; by default it ends at once with status 0.
        std::function<void()> endProcess;
    };

    // `decoder` may already be decoding the first picture (see
    // frmMain::firstPicture); the load takes that decode when it is the one.
    explicit SaverWindow(Options options, PictureDecoder decoder = {});
    ~SaverWindow() override;

    // Runs the load sequence; the window stays hidden.
    void load();
    // Places the window (top-most over the screen, or over the foreign
    // window), shows it and starts the timers that run.
    void start();

    frmMain& logic() { return *m_main; }
    // Whether the native timer runs (for tests).
    bool timerActive(SaverTimer timer) const;

    // SaverHost
    PictureSurface& surface() override { return m_view; }
    void setBackColor(BackColor color) override;
    void preparePicture(const std::string& path, long long maxPixels, const FitRule& fit) override;
    std::optional<LoadedPicture> loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                           std::string* error) override;
    void placePic(int left, int top, int width, int height) override;
    int screenWidth() const override { return m_screen.width(); }
    int screenHeight() const override { return m_screen.height(); }
    double desktopDpi() const override { return m_dpi; }
    void setDateLineVisible(bool visible) override;
    void setDateLineTop(int top) override;
    void setDateText(const std::string& text) override;
    void setCaption(const CaptionStrip& caption) override;
    int textWidth(const std::string& text) const override;
    void setCursorVisible(bool visible) override;
    void startTimer(SaverTimer timer, int intervalMs) override;
    void stopTimer(SaverTimer timer) override;
    void processPendingEvents() override;
    void endProcess() override;
    void setMonitorPanes(bool on) override { m_monitorPanes = on; }
    MonitorPaneList monitorPanes() override;
    void releasePane(PaneId id) override;
    void report(const std::string& message) override;

    QPaintEngine* paintEngine() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class PicArea;
    void createDateLine();
    // Draws the strip's pixels (the label on the strip's black) afresh.
    void drawDateStrip();
    // Has the presenter draw straight into the native window when it can;
    // true when it does.
    bool drawStraightIn();
    void prepareTopLevel();
    // A mouse event of this window or of a cover, to frmMain.
    void pointer(const QEvent& e, PointerWindow window);
    void picKey(int code);
    // The monitors changed: the window takes the primary monitor's place
    // and size, and frmMain places everything again.
    void followMonitors();

    Options m_options;
    QRect m_screen;
    bool m_started = false;

    FrameStats m_stats;
    HeapWarmer m_heap;
    PictureView m_view;

    std::unique_ptr<SaverParts> m_parts;
    frmMain* m_main = nullptr;

    PicArea* m_pic = nullptr;
    QWidget* m_picCal = nullptr;
    QLabel* m_lblCal = nullptr;
    QImage m_stripPixels; // the strip as it looks
    CaptionWidget* m_caption = nullptr;
    
    std::unique_ptr<FramePresenter> m_presenter;
    // The date strip's and label's pixels at the desktop's dpi.
    double m_dpi = 96;
    DateLinePixels m_dateLine = dateLinePixels(96);
    QColor m_backColor = Qt::black;
    bool m_cursorVisible = true;
    // The windows over the other monitors (top-level saver only).
    std::unique_ptr<MonitorCovers> m_covers;
    bool m_monitorPanes = false; // the covers show pictures (EveryMonitor)
    // Made when the core first starts each.
    std::array<QTimer*, 6> m_timers{};
    // Whether the outputs are lit, where the display server tells: X11's
    // DPMS, asked once a second, or the Wayland compositor's own word.
    void watchOutputPower();
    std::unique_ptr<x11::DpmsWatch> m_dpms;
    std::unique_ptr<wayland::OutputPowerWatch> m_outputPower;
};

} // namespace quillmere
