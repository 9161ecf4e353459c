#include "PictureWorker.h"

#include <windows.h>
#include <objbase.h>

#include "WicPicture.h"

namespace quillmere::win32 {

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PictureWorker::prepare(const std::string& path, long long maxPixels, const FitRule& fit)
{
    {
        std::lock_guard lock(m_mutex);
        // Read again unless what is read is the one wanted as it is: fitting
        // belongs on this thread, not the saver's.
        if (m_state != State::None &&
            aheadServes({m_path, m_maxPixels, m_fit}, {path, maxPixels, fit}) == AheadServes::AsRead)
            return;
        m_path = path;
        m_maxPixels = maxPixels;
        m_fit = fit;
        m_state = State::Wanted;
        m_done = Picture{};
        ++m_generation;
        // Started with the first picture named: a saver that shows none
        // never has the thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

std::optional<Picture> PictureWorker::take(const std::string& path, long long maxPixels, const FitRule& fit,
                                           const PictureCodec& codec)
{
    std::unique_lock lock(m_mutex);
    const AheadServes serves =
        m_state == State::None ? AheadServes::No : aheadServes({m_path, m_maxPixels, m_fit}, {path, maxPixels, fit});
    if (serves == AheadServes::No)
        return std::nullopt;
    m_changed.wait(lock, [this] { return m_state == State::Done; });
    m_state = State::None;
    Picture p = std::move(m_done);
    m_done = Picture{};
    lock.unlock();
    if (serves == AheadServes::AfterFitting)
        fitPicture(codec, p, fit);
    return p;
}

void PictureWorker::discard(std::vector<Pixel> pixels)
{
    if (pixels.capacity() == 0)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_discarded.push_back(std::move(pixels));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void PictureWorker::run()
{
    // WIC's factory is made per decode in this thread's own apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Below the saver's thread: on a busy machine the rings keep their
    // frames and the read waits for spare time, of which it has a second.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    const WicPictureCodec codec;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_state == State::Wanted || !m_discarded.empty(); });
        if (m_stop)
            break;
        if (!m_discarded.empty()) {
            auto discarded = std::move(m_discarded);
            m_discarded.clear();
            lock.unlock();
            discarded.clear();
            lock.lock();
            continue;
        }
        const std::string path = m_path;
        const long long maxPixels = m_maxPixels;
        const FitRule fit = m_fit;
        const unsigned long generation = m_generation;
        m_state = State::Reading;
        lock.unlock();
        Picture p = readPictureFile(codec, path, maxPixels, fit);
        lock.lock();
        // Another picture named meanwhile is Wanted now and read next.
        if (m_generation == generation) {
            m_done = std::move(p);
            m_state = State::Done;
            m_changed.notify_all();
        }
    }
    lock.unlock();
    if (SUCCEEDED(com))
        CoUninitialize();
}

} // namespace quillmere::win32
