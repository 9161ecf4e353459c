// Reads the next picture ahead on a thread of its own, so a picture change
// on the saver's thread only swaps buffers. The worker has its own COM
// apartment and its own codec: no COM object ever crosses threads, only the
// finished Picture does. It reads below the saver's thread, except while
// that thread waits for what it reads.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "saver/PictureAhead.h"
#include "saver/PictureFile.h"

namespace quillmere::win32 {

class PictureWorker {
public:
    // Decodes with WIC, or with what `makeCodec` makes on the worker's own
    // thread (after its COM apartment).
    explicit PictureWorker(std::function<std::unique_ptr<PictureCodec>()> makeCodec = {});
    // Waits for a read in progress to end.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Starts reading `path` (readPictureFile, with WIC), fitted by `fit`,
    // for a load soon after; a picture named before and not taken is dropped.
    void prepare(const std::string& path, long long maxPixels, const FitRule& fit);
    // The picture prepared, when it serves a load of `path`, `maxPixels`
    // and `fit` (aheadServes; fitted with `codec` when it must be), waiting
    // for it while it is still being read (the worker reading meanwhile at
    // the waiting thread's priority); nothing when another one (or none) was
    // named. A picture that failed comes back with its error.
    std::optional<Picture> take(const std::string& path, long long maxPixels, const FitRule& fit,
                                const PictureCodec& codec);
    // Frees `pixels` on the worker: handing a screen-sized buffer back to
    // the system takes the saver's thread milliseconds under Wine.
    void discard(std::vector<Pixel> pixels);

private:
    enum class State { None, Wanted, Reading, Done };
    void run();
    // The worker's priority: below the saver's thread, or that of the
    // threads waiting for it. Under m_mutex.
    void setPriority();

    std::function<std::unique_ptr<PictureCodec>()> m_makeCodec;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    // The worker's own handle, once it runs (closed after the join).
    HANDLE m_self = nullptr;
    // The highest priority among the threads waiting for the worker, while
    // any is.
    std::optional<int> m_waiterPriority;
    bool m_stop = false;
    State m_state = State::None;
    std::string m_path;
    long long m_maxPixels = 0;
    FitRule m_fit;
    // Counts each prepare, so a read that was overtaken is thrown away.
    unsigned long m_generation = 0;
    Picture m_done;
    std::vector<std::vector<Pixel>> m_discarded;
};

} // namespace quillmere::win32
