#include "saver/JpegSegments.h"
#include "support/JpegHead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

using testsupport::Bytes;
using testsupport::segment;

// An APP2 piece of an ICC profile: number `n` of `count`, holding `data`.
Bytes piece(int n, int count, const std::string& data)
{
    const std::string head = std::string("ICC_PROFILE", 12) + static_cast<char>(n) + static_cast<char>(count);
    const std::string all = head + data;
    return Bytes(all.begin(), all.end());
}

Bytes jpegWith(const std::vector<Bytes>& app2)
{
    Bytes j = {0xFF, 0xD8};
    segment(j, 0xE0, {'J', 'F', 'I', 'F', 0});
    for (const Bytes& p : app2)
        segment(j, 0xE2, p);
    segment(j, 0xDA, {0, 0});
    return j;
}

TEST(JpegIccProfile, PiecesAreJoinedInTheirNumberedOrder)
{
    const Bytes j = jpegWith({piece(2, 3, "BB"), piece(1, 3, "AAA"), piece(3, 3, "C")});
    EXPECT_EQ(jpegIccProfile(j), (Bytes{'A', 'A', 'A', 'B', 'B', 'C'}));
    EXPECT_EQ(jpegIccProfile(jpegWith({piece(1, 1, "whole")})), (Bytes{'w', 'h', 'o', 'l', 'e'}));
}

TEST(JpegIccProfile, NoneIsEmptyAndBrokenPiecesAreNoProfileAnyReaderTakes)
{
    EXPECT_TRUE(jpegIccProfile(jpegWith({})).empty());
    EXPECT_TRUE(jpegIccProfile(Bytes{'B', 'M', 0, 0}).empty()) << "not a JPEG";
    // An APP2 segment of another kind is no piece.
    Bytes other = {'M', 'P', 'F', 0, 1, 2, 3};
    EXPECT_TRUE(jpegIccProfile(jpegWith({other})).empty());
    // A piece missing, numbered twice, or numbered 0: what is left is cut
    // to less than a profile's header, so that it reads as damaged.
    const std::string big(200, 'x');
    for (const Bytes& j : {jpegWith({piece(1, 2, big)}), jpegWith({piece(1, 2, big), piece(1, 2, big)}),
                           jpegWith({piece(0, 1, big)})}) {
        const Bytes p = jpegIccProfile(j);
        EXPECT_FALSE(p.empty());
        EXPECT_LT(p.size(), 128u);
    }
}

} // namespace
} // namespace quillmere
