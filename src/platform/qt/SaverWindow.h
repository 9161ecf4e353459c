// The saver's window in Qt: realises frmMain with real widgets (Pic, picCal,
// lblCal), six QTimers, Qt's image readers for PicBack and a frame path that
// uploads only the regions the ripple engine changed. Holds no saver rule:
// every event goes to frmMain, which decides.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>
#include <memory>
#include <optional>

#include "platform/PictureSurface.h"
#include "platform/SaverHost.h"

class QLabel;
class QTimer;

namespace quillmere {

class frmMain;
class MidiPlayer;
class MidiPlaylist;
class Settings;
class SettingsStore;
class DataFolder;
class QtClock;
class QtLocaleNames;
class PicArea;
class DateStrip;
namespace x11 {
class RequestFence;
}

class SaverWindow : public QWidget, public SaverHost, public PictureSurface {
    Q_OBJECT
public:
    struct Options {
        // 0: a top-level window over the whole screen that ends the process
        // on the saver's exit rules. Otherwise the X11 id of a foreign window
        // to live in: a child covering it, on which input ends nothing.
        std::uint64_t embedInto = 0;
        // Whether the background music plays.
        bool music = true;
        // What ends the process; by default it ends at once with status 0.
        std::function<void()> endProcess;
    };

    // A picture as read from its file, ready for PicBack, or why not.
    struct Decoded {
        QImage image;
        std::string error;
    };

    explicit SaverWindow(Options options);
    ~SaverWindow() override;

    // Runs the load sequence; the window stays hidden.
    void load();
    // Places the window (top-most over the screen, or over the foreign
    // window), shows it and starts the timers that run.
    void start();

    frmMain& logic() { return *m_main; }
    bool timerActive(SaverTimer timer) const;

    // SaverHost
    PictureSurface& surface() override { return *this; }
    void setBackColor(BackColor color) override;
    void preparePicture(const std::string& path) override;
    std::optional<PictureSize> loadPicture(const std::string& path, long long maxPixels, std::string* error) override;
    void placePic(double left, double top, int width, int height) override;
    int screenWidth() const override { return m_screen.width(); }
    int screenHeight() const override { return m_screen.height(); }
    void setDateLineVisible(bool visible) override;
    void setDateLineTop(int top) override;
    void setDateText(const std::string& text) override;
    void setCursorVisible(bool visible) override;
    void setTimerEnabled(SaverTimer timer, bool enabled) override;
    void processPendingEvents() override;
    void endProcess() override;
    void report(const std::string& message) override;

    // PictureSurface
    double picInnerWidth() const override;
    double picInnerHeight() const override;
    bool readPicture(Pixel* dst, int width, int height) override;
    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    friend class PicArea;
    void picMouseMove();
    void picMousePress();
    void picKey(int code);
    void printStats();
    void noteChange(double ms);
    void prepareTopLevel();
    void warmHeapForBuffers(int width, int height);
    void releaseWarmHeap();
    void tick(SaverTimer timer);
    bool presentFrame(const QRegion& dirty);

    Options m_options;
    QRect m_screen;
    bool m_started = false;

    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataFolder> m_folder;
    std::unique_ptr<MidiPlayer> m_player;
    std::unique_ptr<MidiPlaylist> m_music;
    std::unique_ptr<QtClock> m_clock;
    std::unique_ptr<QtLocaleNames> m_locale;
    std::unique_ptr<frmMain> m_main;

    PicArea* m_pic = nullptr;
    DateStrip* m_picCal = nullptr;
    QLabel* m_lblCal = nullptr;
    std::array<QTimer*, 6> m_timers{};
    std::array<bool, 6> m_timerWanted{};

    QImage m_picBack;  // the loaded picture on black, RGB32
    // A picture decoded ahead of its change, on a worker thread.
    std::string m_preparedPath;
    std::future<Decoded> m_prepared;
    QSize m_preparedSize; // as its file announces it; invalid when unknown
    // A heap block whose pages are being touched; given back to the heap
    // just before the next buffers are made, so nothing else takes it first.
    std::future<void*> m_warmHeap;
    long long m_maxPixels = std::numeric_limits<std::int32_t>::max() / 4;
    QImage m_shown;    // wraps the buffer last shown (bottom row first)
    // Frames go straight into the window's backing store and out to the X
    // server, skipping the widget repaint; the fence keeps the next frame's
    // writes from overtaking the server still reading the last one.
    std::unique_ptr<x11::RequestFence> m_fence;
    bool m_directFrames = true;

    // Counters for QUILLMERE_STATS.
    bool m_stats = false;
    // When pending events were last processed inside a frame (steady clock, ns).
    std::int64_t m_lastEventsNs = 0;
    QElapsedTimer m_clockSinceStart;
    qint64 m_startedNs = 0;
    long long m_ticks = 0;
    long long m_frames = 0;
    long long m_paints = 0;
    qint64 m_lastFrameNs = -1;
    std::array<std::uint32_t, 1001> m_intervalHistogram{}; // 0.1 ms buckets
    qint64 m_firstPaintMs = -1;
    double m_longestChangeMs = 0;
    double m_longestTickMs = 0;
    long long m_changes = 0;
    long long m_loads = 0;
    long long m_uploadedPixels = 0;
    std::vector<double> m_changeMs; // the first changes, for the stats
};

} // namespace quillmere
