// The picture read ahead: handed over whole to the load that names it,
// never to another one, with a failure's words intact. The test thread
// never initialises COM: the worker's decodes need their own apartment.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

} // namespace
} // namespace quillmere::win32
