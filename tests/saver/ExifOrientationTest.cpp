/*
 * Builds small JPEG heads in memory and checks the orientation number that jpegExifOrientation
 * reads from them, then checks how applyExifOrientation rearranges pixels for each number. The two
 * halves meet in the value 1: the reader gives it for whatever it cannot use, and it leaves pixels
 * as stored. No picture is decoded here.
 */
#include "saver/ExifOrientation.h"
#include "support/JpegHead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {
namespace {

using testsupport::Bytes;
using testsupport::jpegWithOrientation;
using testsupport::segment;

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder)
{
    for (bool little : {true, false}) {
        for (unsigned v = 1; v <= 8; ++v)
            EXPECT_EQ(jpegExifOrientation(jpegWithOrientation(v, little)), static_cast<int>(v))
                << "value " << v << (little ? " II" : " MM");
    }
}

TEST(ExifOrientation, AnythingElseReadsAsStored)
{
    // A start marker, a JFIF segment and a start-of-scan segment: the reader gets as far as the
    // scan without meeting EXIF data.
    const Bytes plain = [] {
        Bytes j = {0xFF, 0xD8};
        segment(j, 0xE0, {'J', 'F', 'I', 'F', 0});
        segment(j, 0xDA, {0, 0});
        return j;
    }();
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"no EXIF segment", plain},
        {"value 0", jpegWithOrientation(0, true)},
        {"value 9", jpegWithOrientation(9, false)},
        {"not a SHORT", jpegWithOrientation(6, true, 4)},
        {"a PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"empty", {}},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(jpegExifOrientation(bytes), 1) << name;
}

TEST(ExifOrientation, EveryTruncationIsSafe)
{
    // Each prefix of the file, as a short read would give it: the tag is
    // found only once it is all there, and nothing is read past the end.
    const Bytes full = jpegWithOrientation(6, false);
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const int v = jpegExifOrientation(cut);
        // The length at which 1 turns into 6 is left open; what must not come out is a third
        // number, such as one made from half a value.
        EXPECT_TRUE(v == 1 || v == 6) << n;
    }
}

TEST(ExifOrientation, TurnsPixelsUpright)
{
    // 3 x 2, top row first:  0 1 2 / 3 4 5
    const std::vector<std::uint32_t> src = {0, 1, 2, 3, 4, 5};
    struct Case {
        int orientation;
        int width, height;
        std::vector<std::uint32_t> expected;
    };
    // Orientations 5 to 8 swap the sides. For 6 the left column read upwards, 3 0, becomes the top
    // row, a quarter turn clockwise. The last row shows that 0, outside the range, changes
    // nothing.
    const Case cases[] = {
        {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
        {4, 3, 2, {3, 4, 5, 0, 1, 2}}, {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
        {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}}, {0, 3, 2, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const OrientedPixels out = applyExifOrientation(src, 3, 2, c.orientation);
        EXPECT_EQ(out.width, c.width) << c.orientation;
        EXPECT_EQ(out.height, c.height) << c.orientation;
        EXPECT_EQ(out.pixels, c.expected) << c.orientation;
    }
}

} // namespace
} // namespace quillmere
