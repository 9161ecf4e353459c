// Linux's decoders behind the core's picture rules: every file type the
// dialog offers decodes here (its twin runs against WIC under Wine).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "PictureDecoder.h"
#include "support/OfferedTypes.h"
#include "support/TempFolder.h"

namespace quillmere {
namespace {

TEST(QtPictureCodec, DecodesEveryOfferedTypeAndOffersWhatPhonesAndCamerasSave)
{
    const PictureTypes types(linuxPictureEndings());
    const std::vector<std::string> tried = testsupport::expectOfferedTypesDecode(QtPictureCodec{}, types,
                                                                                 QUILLMERE_SOURCE_DIR);
    for (const char* common : {"*.avif", "*.bmp", "*.gif", "*.heic", "*.heif", "*.ico", "*.jpeg", "*.jpg", "*.jxl",
                               "*.png", "*.tif", "*.tiff", "*.webp"})
        EXPECT_NE(std::find(tried.begin(), tried.end(), common), tried.end()) << common;
    std::printf("offered: %s\n", types.fileFilter().front().description.c_str());
}


const std::string kProfiles = std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/profiles/";

// Cyan (the magenta data through a profile that swaps red and green), within
// a few levels.
void expectCyan(const Picture& p)
{
    ASSERT_TRUE(p.ok()) << p.error;
    for (const Pixel& px : p.pixels) {
        EXPECT_LT(px.red, 16);
        EXPECT_GT(px.green, 235);
        EXPECT_GT(px.blue, 235);
    }
}

TEST(QtPictureCodec, ColoursGoThroughTheProfileEachFormatCarries)
{
    for (const char* name : {"magenta-swapped.jpg", "magenta-swapped.png", "magenta-swapped.tif",
                             "magenta-swapped.webp"}) {
        SCOPED_TRACE(name);
        const Picture p = readPictureFile(QtPictureCodec{}, kProfiles + name, 1000);
        expectCyan(p);
        EXPECT_EQ(p.note, "");
    }
}

// Without a profile nothing is converted: the same bytes as Qt's reader
// gives, whatever the format.
TEST(QtPictureCodec, APictureWithoutAProfileIsDecodedBitForBitAsBefore)
{
    for (const std::string& path : {kProfiles + "magenta-plain.jpg",
                                   std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/formats/sample.png",
                                   std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/formats/sample.tif"}) {
        SCOPED_TRACE(path);
        QImage plain(QString::fromStdString(path));
        plain.convertTo(QImage::Format_RGB32);
        const DecodedPixels d = QtPictureCodec{}.decode(path, DecodeRequest(1000));
        ASSERT_EQ(d.status, DecodeStatus::Ok);
        ASSERT_EQ(d.width, plain.width());
        ASSERT_EQ(d.height, plain.height());
        for (int y = 0; y < d.height; ++y)
            EXPECT_EQ(std::memcmp(d.pixels.data() + y * d.width, plain.constScanLine(y), d.width * 4u), 0) << y;
        EXPECT_EQ(d.profileProblem, "");
    }
}

TEST(QtPictureCodec, ADamagedProfileShowsThePictureUnconvertedAndSaysSoOnce)
{
    const std::string path = kProfiles + "magenta-damaged-profile.jpg";
    const Picture p = readPictureFile(QtPictureCodec{}, path, 1000);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_GT(p.pixels[0].red, 235);
    EXPECT_LT(p.pixels[0].green, 16);
    EXPECT_EQ(p.note, "Picture \"" + path +
                          "\": its colour profile cannot be used (the profile is damaged); it is shown without it");
    PicBack back;
    std::string error;
    ASSERT_TRUE(back.load(p, &error));
    EXPECT_EQ(back.takeNote(), p.note);
    EXPECT_EQ(back.takeNote(), std::nullopt);
    ASSERT_TRUE(back.load(readPictureFile(QtPictureCodec{}, path, 1000), &error));
    EXPECT_EQ(back.takeNote(), std::nullopt) << "shown again, it is not remarked on again";
}

// A JPEG shown at a quarter of its size or less is decoded at a quarter, then
// fitted as before: the same size on the screen, and its colours where they were.
TEST(QtPictureCodec, ABigJpegShownSmallIsDecodedAtTheSmallestScaleStillLargeEnough)
{
    const testsupport::TempFolder dir;
    const std::string path = (dir.path / "big.jpg").string();
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::red);
    for (int y = 0; y < 1200; ++y)
        for (int x = 800; x < 1600; ++x)
            big.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(big.save(QString::fromStdString(path), "JPEG", 95));

    const FitRule fit{true, false, 400, 225}; // shown at 300 x 225
    const DecodedPixels d = QtPictureCodec{}.decode(path, DecodeRequest(1 << 24, fit));
    ASSERT_EQ(d.status, DecodeStatus::Ok);
    EXPECT_EQ(d.width, 400); // 1/8 (200 x 150) would be smaller than it is shown
    EXPECT_EQ(d.height, 300);
    EXPECT_EQ(d.fileWidth, 1600);
    EXPECT_EQ(d.fileHeight, 1200);

    const Picture p = readPictureFile(QtPictureCodec{}, path, 1 << 24, fit);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.width, 300);
    EXPECT_EQ(p.height, 225);
    const Pixel left = p.pixels[112 * 300 + 100], right = p.pixels[112 * 300 + 200];
    EXPECT_GT(left.red, 235);
    EXPECT_LT(left.blue, 20);
    EXPECT_GT(right.blue, 235);
    EXPECT_LT(right.red, 20);
    // Not shrunk (a fit that leaves it as it is): decoded whole.
    EXPECT_EQ(QtPictureCodec{}.decode(path, DecodeRequest(1 << 24, FitRule{false, false, 400, 225})).width, 1600);
}

// A HEIC's own turn (its irot) is applied by libheif, once: the core reads
// EXIF orientation from a JPEG's segments only, so nothing turns it again.
TEST(QtPictureCodec, AHeicIsTurnedByItsOwnRotationOnce)
{
    const Picture p =
        readPictureFile(QtPictureCodec{}, std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/heic/turned-irot.heic", 10000);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 80);
    // Bottom row first: the top is blue, the bottom red.
    const Pixel top = p.pixels[75 * 40 + 20], bottom = p.pixels[5 * 40 + 20];
    EXPECT_GT(top.blue, 200);
    EXPECT_LT(top.red, 60);
    EXPECT_GT(bottom.red, 200);
    EXPECT_LT(bottom.blue, 60);
}

} // namespace
} // namespace quillmere
