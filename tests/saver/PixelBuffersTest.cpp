// The pixel buffers, their header and the size check.
#include <gtest/gtest.h>

#include "fakes/FakePictureSurface.h"
#include "saver/RippleEngine.h"

namespace quillmere {
namespace {

TEST(PixelBuffers, OneByOnePictureGivesFourBytesAndItsHeader)
{
    FakePictureSurface surface;
    surface.setPicture(1, 1);
    RippleEngine engine(surface, [] {});
    ASSERT_TRUE(engine.rebuild());
    EXPECT_EQ(engine.PicSize(), 4);
    EXPECT_EQ(engine.bufferInfo().width, 1);
    EXPECT_EQ(engine.bufferInfo().height, 1);
    EXPECT_EQ(engine.bufferInfo().sizeImage, 4u);
    EXPECT_EQ(engine.OrigBuffer()[0], surface.picture[0]);
    EXPECT_EQ(engine.WorkBuffer()[0], Pixel{});
}

// BufferInfo as a Windows face hands it to the pixel transfer: 40 bytes,
// little-endian, in the bitmap information header's order.
std::array<std::uint8_t, 40> headerBytes(const BufferInfo& info)
{
    std::array<std::uint8_t, 40> out{};
    std::size_t at = 0;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(info.size, 4);
    put(static_cast<std::uint32_t>(info.width), 4);
    put(static_cast<std::uint32_t>(info.height), 4);
    put(info.planes, 2);
    put(info.bitCount, 2);
    put(info.compression, 4);
    put(info.sizeImage, 4);
    put(static_cast<std::uint32_t>(info.xPelsPerMeter), 4);
    put(static_cast<std::uint32_t>(info.yPelsPerMeter), 4);
    put(info.clrUsed, 4);
    put(info.clrImportant, 4);
    return out;
}

TEST(PixelBuffers, HeaderBytesAreTheBitmapInfoLayout)
{
    FakePictureSurface surface;
    surface.setPicture(640, 480);
    RippleEngine engine(surface, [] {});
    ASSERT_TRUE(engine.rebuild());
    EXPECT_EQ(engine.PicSize(), 1228800);
    const std::array<std::uint8_t, 40> expected{
        40, 0, 0, 0,                // header size
        0x80, 0x02, 0, 0,           // width 640
        0xE0, 0x01, 0, 0,           // height 480, bottom-up
        1, 0,                       // planes
        32, 0,                      // bits per pixel
        0, 0, 0, 0,                 // uncompressed
        0x00, 0xC0, 0x12, 0,        // image size 1,228,800
        0, 0, 0, 0, 0, 0, 0, 0,     // resolutions
        0, 0, 0, 0, 0, 0, 0, 0};    // colours used, important
    EXPECT_EQ(headerBytes(engine.bufferInfo()), expected);
    // Bottom-left picture pixel at buffer (0, 0), top-right at (639, 479).
    EXPECT_EQ(engine.OrigBuffer()[0], surface.picture[0]);
    EXPECT_EQ(engine.OrigBuffer()[479 * 640 + 639], surface.picture[479 * 640 + 639]);
}

TEST(PixelBuffers, SizeCheckRefusesPicturesBeyondThirtyTwoBits)
{
    struct Case { std::int64_t w, h; bool fits; };
    const Case cases[] = {
        {0, 0, true}, {1, 1, true}, {7680, 4320, true},
        {536870911, 1, true}, {536870912, 1, false},   // 2^29 pixels is 2^31 bytes
        {23170, 23170, true}, {23171, 23171, false},
        {1, 536870912, false}, {-1, 5, false},
        {std::int64_t{1} << 40, std::int64_t{1} << 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RippleEngine::fitsPicSize(c.w, c.h), c.fits) << c.w << " x " << c.h;
}

TEST(PixelBuffers, TooLargeAPictureIsRefusedAndChangesNothing)
{
    FakePictureSurface surface;
    surface.setPicture(5, 4);
    RippleEngine engine(surface, [] {});
    ASSERT_TRUE(engine.rebuild());
    const int shows = surface.showCount;

    surface.innerWidth = 40000;
    surface.innerHeight = 20000; // 3.2 GB
    EXPECT_FALSE(engine.rebuild());
    EXPECT_EQ(engine.width(), 5);
    EXPECT_EQ(engine.height(), 4);
    EXPECT_EQ(engine.PicSize(), 80);
    EXPECT_EQ(engine.bufferInfo().width, 5);
    EXPECT_EQ(surface.showCount, shows);
}

TEST(PixelBuffers, FailedReadLeavesTheOriginalBlack)
{
    FakePictureSurface surface;
    surface.setPicture(3, 2);
    surface.readFails = true;
    RippleEngine engine(surface, [] {});
    ASSERT_TRUE(engine.rebuild());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.OrigBuffer()[i], Pixel{});
}

TEST(PixelBuffers, RebuildForAnotherSizeLeavesNothingOfTheOld)
{
    FakePictureSurface surface;
    surface.setPicture(8, 6, 1);
    RippleEngine engine(surface, [] {});
    ASSERT_TRUE(engine.rebuild());
    surface.setPicture(3, 5, 2);
    ASSERT_TRUE(engine.rebuild());
    EXPECT_EQ(engine.width(), 3);
    EXPECT_EQ(engine.height(), 5);
    EXPECT_EQ(engine.PicSize(), 60);
    EXPECT_EQ(engine.bufferInfo().sizeImage, 60u);
    EXPECT_TRUE(std::equal(surface.picture.begin(), surface.picture.end(), engine.OrigBuffer()));
    // The rebuild ends by showing the untouched picture, whole.
    EXPECT_TRUE(surface.lastWasWhole);
    EXPECT_EQ(surface.screen, surface.picture);
}

TEST(PixelBuffers, FractionalAndEmptySizesRoundHalfToEvenAlike)
{
    // Buffers and header take one rounding of Pic's inner size, so the header
    // always describes the buffers it travels with.
    struct Case { double w, h; int W, H; };
    const Case cases[] = {{2.5, 3.5, 2, 4}, {4.5, 1.4999, 4, 1}, {0.5, 7, 0, 7}, {0, 0, 0, 0}, {-3, 5, 0, 5}};
    for (const Case& c : cases) {
        FakePictureSurface surface;
        surface.setPicture(c.W, c.H);
        surface.innerWidth = c.w;
        surface.innerHeight = c.h;
        RippleEngine engine(surface, [] {});
        engine.fillCircleTable();
        ASSERT_TRUE(engine.rebuild()) << c.w << " x " << c.h;
        EXPECT_EQ(engine.width(), c.W);
        EXPECT_EQ(engine.height(), c.H);
        EXPECT_EQ(engine.bufferInfo().width, c.W);
        EXPECT_EQ(engine.bufferInfo().height, c.H);
        EXPECT_EQ(engine.PicSize(), c.W * c.H * 4);
        // Drops on a picture with nothing to draw age and expire like any other.
        for (int i = 0; i < 40; ++i) engine.Timer1_Timer();
        EXPECT_EQ(engine.Drops().size(), 17u);
    }
}

// A picture handed over whole becomes OrigBuffer as it is: the same frames as
// a picture read out, through changes of size and back, and on a mismatch
// the engine falls back to reading it.
TEST(PixelBuffers, AHandedOverPictureGivesTheSameFramesAsARead)
{
    FakePictureSurface read, handed;
    handed.handsOver = true;
    RippleEngine a(read, [] {}, 7), b(handed, [] {}, 7);
    const struct { int w, h; } sizes[] = {{40, 30}, {64, 48}, {40, 30}, {13, 7}};
    unsigned salt = 0;
    for (const auto& s : sizes) {
        read.setPicture(s.w, s.h, ++salt);
        handed.setPicture(s.w, s.h, salt);
        const std::vector<Pixel> original = read.picture;
        ASSERT_TRUE(a.rebuild());
        ASSERT_TRUE(b.rebuild());
        EXPECT_TRUE(handed.picture.empty()) << "handed over, not copied";
        EXPECT_TRUE(std::equal(original.begin(), original.end(), b.OrigBuffer()));
        for (int frame = 0; frame < 40; ++frame) {
            if (frame % 10 == 0) {
                a.dropReset();
                b.dropReset();
            }
            a.Timer1_Timer();
            b.Timer1_Timer();
            ASSERT_TRUE(std::equal(a.WorkBuffer(), a.WorkBuffer() + s.w * s.h, b.WorkBuffer())) << frame;
            ASSERT_EQ(read.screen, handed.screen) << frame;
        }
    }
    EXPECT_EQ(handed.takes, 4);
    EXPECT_EQ(handed.reads, 0);

    // Pic of another size than the picture: read out, drawn on black.
    handed.setPicture(5, 4, 9);
    handed.innerWidth = 6;
    ASSERT_TRUE(b.rebuild());
    EXPECT_EQ(handed.takes, 4);
    EXPECT_EQ(handed.reads, 1);
    EXPECT_EQ(b.OrigBuffer()[5], Pixel{});
}

} // namespace
} // namespace quillmere
