// The saver's measurements for QUILLMERE_STATS=1: ticks, frames and paints
// per second, the spread of the time between frames, the time to the first
// picture, and how long each picture change held the animation up. Printed
// to stderr when the saver ends; counting costs next to nothing when off.
#pragma once

#include <QElapsedTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace quillmere {

class FrameStats {
public:
    FrameStats();

    bool enabled() const { return m_enabled; }

    // The window is on the screen: the rates count from here.
    void started();
    // What runs a timer's or a key's handler says what it is: the animation
    // tick counts as a tick, any handler that loaded a picture as a change.
    enum class Handler { AnimationTick, OtherTick, Key };
    void measure(Handler kind, const std::function<void()>& run);
    void pictureLoaded() { ++m_loads; }
    void frameShown(bool started);
    void uploaded(long long pixels) { m_uploadedPixels += pixels; }
    // Pic was painted (by Qt, or straight in).
    void painted() { ++m_paints; }
    // Whether the first picture on the screen is still to be noted.
    bool awaitsFirstPicture() const { return m_enabled && m_firstPaintMs < 0; }
    // The first picture is on the screen: the X server has drawn it.
    void firstPictureOnScreen();
    // A frame went out without a Qt paint.
    void flushed()
    {
        ++m_paints;
        ++m_directFrames;
    }

    void print() const;

private:
    void noteChange(double ms);

    bool m_enabled = false;
    QElapsedTimer m_clock;
    qint64 m_startedNs = 0;
    long long m_ticks = 0;
    long long m_frames = 0;
    long long m_paints = 0;
    long long m_directFrames = 0; // frames that went out on the fast path
    qint64 m_lastFrameNs = -1;
    std::array<std::uint32_t, 1001> m_intervalHistogram{}; // 0.1 ms buckets
    qint64 m_firstPaintMs = -1;
    double m_longestChangeMs = 0;
    double m_longestTickMs = 0;
    long long m_changes = 0;
    long long m_loads = 0;
    long long m_uploadedPixels = 0;
    std::vector<double> m_changeMs; // the first changes
};

} // namespace quillmere
