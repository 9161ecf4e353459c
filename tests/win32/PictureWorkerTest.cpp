// The picture read ahead: handed over whole to the load that names it,
// never to another one, with a failure's words intact. The test thread
// never initialises COM: the worker's decodes need their own apartment.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "PictureWorker.h"
#include "WicPicture.h"

namespace quillmere::win32 {
namespace {

const std::string kData = std::string(QUILLMERE_SOURCE_DIR) + "/tests/win32/data/";

// What a load on the calling thread makes of `path`, for comparison.
Picture readHere(const std::string& path, long long maxPixels)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Picture p = readPictureFile(WicPictureCodec{}, path, maxPixels);
    CoUninitialize();
    return p;
}

TEST(PictureWorkerTest, ThePreparedPictureGoesWholeToItsOwnLoadOnly)
{
    const std::string oriented = kData + "oriented6.jpg", alpha = kData + "alpha.png";
    PictureWorker worker;
    worker.prepare(oriented, 1000, {});
    // Named again before it is taken: one read, not two.
    worker.prepare(oriented, 1000, {});

    const WicPictureCodec codec;
    EXPECT_FALSE(worker.take(alpha, 1000, {}, codec)) << "another path decodes afresh";
    EXPECT_FALSE(worker.take(oriented, 511, {}, codec)) << "another bound decodes afresh";

    const auto p = worker.take(oriented, 1000, {}, codec);
    ASSERT_TRUE(p);
    const Picture expected = readHere(oriented, 1000);
    ASSERT_EQ(p->error, "");
    EXPECT_EQ(p->width, 16); // turned upright on the worker
    EXPECT_EQ(p->height, 32);
    EXPECT_EQ(p->pixels, expected.pixels);
    EXPECT_FALSE(worker.take(oriented, 1000, {}, codec)) << "handed over once";

    // A picture named in place of one not taken replaces it.
    worker.prepare(oriented, 1000, {});
    worker.prepare(alpha, 1000, {});
    EXPECT_FALSE(worker.take(oriented, 1000, {}, codec));
    const auto a = worker.take(alpha, 1000, {}, codec);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixels, readHere(alpha, 1000).pixels);

    // Fitted on the worker, after the turn: 16 x 32 upright, on 64 x 48.
    const FitRule fit{false, true, 64, 48};
    worker.prepare(oriented, 1000, fit);
    EXPECT_FALSE(worker.take(oriented, 1000, FitRule{false, true, 64, 64}, codec))
        << "fitted for another screen decodes afresh";
    const auto f = worker.take(oriented, 1000, fit, codec);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 24);
    EXPECT_EQ(f->height, 48);

    // Read before the fit was known: fitted where it is taken, not read again.
    worker.prepare(oriented, 1000, {});
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const auto late = worker.take(oriented, 1000, fit, codec);
    CoUninitialize();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->width, 24);
    EXPECT_EQ(late->height, 48);
}

TEST(PictureWorkerTest, AFailureComesBackWithItsReason)
{
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "quillmere-worker-junk.jpg";
    std::ofstream(junk, std::ios::binary) << "not a picture";
    const struct {
        std::string path;
        long long maxPixels;
        std::string why;
    } cases[] = {
        {junk.string(), 1000, "not a picture format that can be read"},
        {kData + "missing.png", 1000, "no such file"},
        {kData + "oriented6.jpg", 511, "the picture is too large"},
    };
    PictureWorker worker;
    for (const auto& c : cases) {
        worker.prepare(c.path, c.maxPixels, {});
        const auto p = worker.take(c.path, c.maxPixels, {}, WicPictureCodec{});
        ASSERT_TRUE(p) << c.path;
        EXPECT_FALSE(p->ok()) << c.path;
        EXPECT_EQ(p->error, c.why) << c.path;
    }
    std::filesystem::remove(junk);
}

TEST(PictureWorkerTest, EndsWithAReadStillGoing)
{
    PictureWorker worker;
    worker.prepare(kData + "oriented6.jpg", 1000, {});
    // A buffer to free on the worker meanwhile: the read still comes whole.
    worker.discard(std::vector<Pixel>(4096));
    worker.prepare(kData + "alpha.png", 1000, {});
    worker.discard(std::vector<Pixel>(4096));
    const auto p = worker.take(kData + "alpha.png", 1000, {}, WicPictureCodec{});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ok()) << p->error;
    worker.prepare(kData + "oriented6.jpg", 1000, {});
} // joined here, nothing taken

// A codec whose decode notes the priority of the thread it runs on when it
// starts, and, when a load is to wait for it, once that load has raised it
// (ten seconds at most).
struct PriorityProbe {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> atStart;
    std::vector<int> whileWaited;
    bool loadWaits = false;
};

class ProbeCodec final : public PictureCodec {
public:
    explicit ProbeCodec(PriorityProbe& probe) : m_probe(probe) {}
    FileKind fileKind(const std::string&) const override { return FileKind::Plain; }
    DecodedPixels decode(const std::string&, const DecodeRequest&) const override
    {
        bool waited = false;
        {
            std::lock_guard lock(m_probe.mutex);
            m_probe.atStart.push_back(GetThreadPriority(GetCurrentThread()));
            waited = m_probe.loadWaits;
        }
        m_probe.changed.notify_all();
        if (waited) {
            // The load waits already, or will in a moment: the priority it
            // lends comes from its thread.
            for (int i = 0; i < 1000 && GetThreadPriority(GetCurrentThread()) < THREAD_PRIORITY_NORMAL; ++i)
                Sleep(10);
            std::lock_guard lock(m_probe.mutex);
            m_probe.whileWaited.push_back(GetThreadPriority(GetCurrentThread()));
        }
        DecodedPixels d;
        d.status = DecodeStatus::Ok;
        d.pixels.assign(1, Pixel{0, 0, 255, 255});
        d.width = d.height = 1;
        d.opaque = true;
        return d;
    }
    bool scale(std::vector<Pixel>&, int, int, int, int) const override { return false; }

private:
    PriorityProbe& m_probe;
};

TEST(PictureWorkerTest, ReadsBelowTheSaverUntilALoadWaitsForIt)
{
    PriorityProbe probe;
    PictureWorker worker([&probe] { return std::make_unique<ProbeCodec>(probe); });
    const WicPictureCodec codec;
    // Waits until the worker has begun its nth read.
    auto begun = [&probe](std::size_t n) {
        std::unique_lock lock(probe.mutex);
        return probe.changed.wait_for(lock, std::chrono::seconds(30), [&] { return probe.atStart.size() >= n; });
    };
    auto loadWaits = [&probe](bool waits) {
        std::lock_guard lock(probe.mutex);
        probe.loadWaits = waits;
    };

    // Read ahead with nobody waiting: below normal, before the load and
    // again after one.
    worker.prepare("C:\\ahead.png", 1000, {});
    ASSERT_TRUE(begun(1));
    ASSERT_TRUE(worker.take("C:\\ahead.png", 1000, {}, codec));

    // A load that comes while the read still goes on: the worker reads at
    // the loading thread's priority. Without that the saver's first picture
    // waits behind every busy thread of the machine.
    loadWaits(true);
    worker.prepare("C:\\first.png", 1000, {});
    ASSERT_TRUE(begun(2));
    const auto first = worker.take("C:\\first.png", 1000, {}, codec);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ok()) << first->error;

    loadWaits(false);
    worker.prepare("C:\\next.png", 1000, {});
    ASSERT_TRUE(begun(3));
    ASSERT_TRUE(worker.take("C:\\next.png", 1000, {}, codec));

    std::lock_guard lock(probe.mutex);
    EXPECT_EQ(probe.atStart[0], THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(probe.atStart[1], THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_EQ(probe.whileWaited.size(), 1u);
    EXPECT_EQ(probe.whileWaited[0], THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(probe.atStart[2], THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace
} // namespace quillmere::win32
