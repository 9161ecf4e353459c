/*
 * Counts and times the saver's frames, ticks and picture changes, and sums them up on stderr. One
 * clock, started with the object, serves both frame intervals and rates; started() only marks
 * where the rates' time begins. Handlers run inside measure(), which learns of a picture load from
 * pictureLoaded() raising a shared counter meanwhile. Plain counters run even when the statistics
 * are off, but intervals, the first picture and printing need them on.
 */
#include "FrameStats.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillmere {

FrameStats::FrameStats() : m_enabled(qEnvironmentVariableIntValue("QUILLMERE_STATS") != 0)
{
    m_clock.start();
}

void FrameStats::started()
{
    m_startedNs = m_clock.nsecsElapsed();
}

void FrameStats::measure(Handler kind, const std::function<void()>& run)
{
    QElapsedTimer t;
    t.start();
    // A load made during an animation tick shows up in the tick's time only and is not counted as
    // a change.
    const long long loadsBefore = m_loads;
    if (kind == Handler::AnimationTick)
        ++m_ticks;
    run();
    const double ms = t.nsecsElapsed() / 1e6;
    if (kind == Handler::AnimationTick)
        m_longestTickMs = std::max(m_longestTickMs, ms);
    else if (m_loads != loadsBefore)
        noteChange(ms);
}

void FrameStats::frameShown(bool started)
{
    ++m_frames;
    if (!m_enabled)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    if (m_lastFrameNs >= 0 && started) {
        // Buckets of 100000 ns: 16.7 ms lands in bucket 167, and everything from 100 ms up shares
        // the last, 1000.
        const auto bucket = std::min<qint64>((now - m_lastFrameNs) / 100000, 1000);
        ++m_intervalHistogram[static_cast<std::size_t>(bucket)];
    }
    m_lastFrameNs = now;
}

void FrameStats::firstPictureOnScreen()
{
    if (!awaitsFirstPicture())
        return;
    // A run may name its own start (the moment it launched the program).
    qint64 t0 = 0;
    // Nanoseconds since the epoch; zero or unreadable text falls back to the time since this
    // object was made.
    if (const char* v = std::getenv("QUILLMERE_STATS_T0"))
        t0 = std::atoll(v);
    m_firstPaintMs = t0 > 0 ? (QDateTime::currentMSecsSinceEpoch() * 1000000 - t0) / 1000000 : m_clock.elapsed();
}

void FrameStats::noteChange(double ms)
{
    ++m_changes;
    m_longestChangeMs = std::max(m_longestChangeMs, ms);
    if (m_changeMs.size() < 32)
        m_changeMs.push_back(ms);
}

void FrameStats::print() const
{
    if (!m_enabled)
        return;
    // The floor keeps the rates from dividing by zero.
    const double seconds = std::max(1e-9, (m_clock.nsecsElapsed() - m_startedNs) / 1e9);
    long long intervals = 0;
    for (auto n : m_intervalHistogram)
        intervals += n;
    double p95 = 0;
    long long seen = 0;
    for (std::size_t i = 0; i < m_intervalHistogram.size(); ++i) {
        seen += m_intervalHistogram[i];
        // 95 percent in whole numbers: of 200 intervals the 190th decides. Its bucket's upper edge
        // is reported, so bucket 167 prints as 16.8.
        if (intervals > 0 && seen * 100 >= intervals * 95) {
            p95 = (static_cast<double>(i) + 1) / 10.0;
            break;
        }
    }
    std::fprintf(stderr,
                 "quillmere stats: seconds=%.2f ticks=%lld frames=%lld paints=%lld ticks_per_s=%.1f "
                 "frames_per_s=%.1f paints_per_s=%.1f p95_frame_interval_ms=%.1f first_picture_ms=%lld "
                 "changes=%lld longest_change_ms=%.1f longest_tick_ms=%.1f uploaded_pixels_per_frame=%.0f "
                 "direct_frames=%lld\n",
                 seconds, m_ticks, m_frames, m_paints, m_ticks / seconds, m_frames / seconds, m_paints / seconds, p95,
                 static_cast<long long>(m_firstPaintMs), m_changes, m_longestChangeMs, m_longestTickMs,
                 m_frames > 0 ? static_cast<double>(m_uploadedPixels) / static_cast<double>(m_frames) : 0.0,
                 m_directFrames);
    std::string each;
    for (double ms : m_changeMs)
        each += (each.empty() ? "" : ",") + std::to_string(static_cast<int>(std::lround(ms)));
    std::fprintf(stderr, "quillmere stats: change_ms=%s\n", each.c_str());
    std::fflush(stderr);
}

} // namespace quillmere
