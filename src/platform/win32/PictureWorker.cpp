#include "PictureWorker.h"

#include <objbase.h>

#include <algorithm>

#include "WicPicture.h"

namespace quillmere::win32 {

namespace {

// Below the saver's thread: on a busy machine the rings keep their frames
// and a read ahead waits for spare time, of which it has the seconds
// between the hint and the change.
constexpr int kReadAheadPriority = THREAD_PRIORITY_BELOW_NORMAL;

} // namespace

PictureWorker::PictureWorker(std::function<std::unique_ptr<PictureCodec>()> makeCodec)
    : m_makeCodec(std::move(makeCodec))
{
}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // The read in progress is waited for: not behind every other thread.
        m_waiterPriority = GetThreadPriority(GetCurrentThread());
        setPriority();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_self)
        CloseHandle(m_self);
}

void PictureWorker::setPriority()
{
    if (!m_self)
        return;
    // A thread that waits for a read lends the worker its priority: a worker
    // below it would otherwise read only in the time every other thread on
    // a busy machine leaves over, and the saver would show nothing meanwhile.
    const int priority = m_waiterPriority ? std::max(*m_waiterPriority, kReadAheadPriority) : kReadAheadPriority;
    SetThreadPriority(m_self, priority);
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
    if (m_state != State::Done) {
        m_waiterPriority = GetThreadPriority(GetCurrentThread());
        setPriority();
        m_changed.wait(lock, [this] { return m_state == State::Done; });
        m_waiterPriority.reset();
        setPriority();
    }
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
    std::unique_lock lock(m_mutex);
    // Its priority is set from the threads that wait for it: the worker may
    // get no time of its own to raise it.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_self, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    setPriority();
    lock.unlock();
    std::unique_ptr<PictureCodec> codec =
        m_makeCodec ? m_makeCodec() : std::make_unique<WicPictureCodec>();
    lock.lock();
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
        Picture p = readPictureFile(*codec, path, maxPixels, fit);
        lock.lock();
        // Another picture named meanwhile is Wanted now and read next.
        if (m_generation == generation) {
            m_done = std::move(p);
            m_state = State::Done;
            m_changed.notify_all();
        }
    }
    lock.unlock();
    codec.reset();
    if (SUCCEEDED(com))
        CoUninitialize();
}

} // namespace quillmere::win32
