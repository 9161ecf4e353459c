// One check for both frontends' decoders: every file type the picture dialog
// offers decodes, from tests/data/formats (a 4 x 2 picture, left half red,
// right half blue, in each format).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "saver/PictureFile.h"

namespace quillmere::testsupport {

inline void expectEveryOfferedTypeDecodes(const PictureCodec& codec, const std::string& sourceDir)
{
    const std::string sample = sourceDir + "/tests/data/formats/sample";
    for (const std::string& pattern : pictureFilePatterns()) {
        SCOPED_TRACE(pattern);
        const Picture p = readPictureFile(codec, sample + pattern.substr(1), 100);
        ASSERT_TRUE(p.ok()) << p.error;
        ASSERT_EQ(p.width, 4);
        ASSERT_EQ(p.height, 2);
        EXPECT_GT(p.pixels[0].red, 200);
        EXPECT_LT(p.pixels[0].blue, 60);
        EXPECT_GT(p.pixels[3].blue, 200);
        EXPECT_LT(p.pixels[3].red, 60);
    }
}

} // namespace quillmere::testsupport
