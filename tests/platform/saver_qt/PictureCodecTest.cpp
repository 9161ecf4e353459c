// Linux's decoders behind the core's picture rules: every file type the
// dialog offers decodes here (its twin runs against WIC under Wine).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include "PictureDecoder.h"
#include "support/OfferedTypes.h"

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

} // namespace
} // namespace quillmere
