// One check for both frontends' decoders: every file type the picture dialog
// offers that tests/data/formats has a sample of (a 4 x 2 picture, left half
// red, right half blue) decodes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "saver/PictureFile.h"
#include "saver/PictureTypes.h"

namespace quillmere::testsupport {

// The types the dialog offered before it asked the system's decoders: what
// the core's own tests are written with.
inline PictureTypes classicPictureTypes()
{
    const std::vector<std::string> endings{"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "ico"};
    return PictureTypes(endings);
}

// Decodes the sample of each type `types` offers; returns the patterns it
// had a sample of.
inline std::vector<std::string> expectOfferedTypesDecode(const PictureCodec& codec, const PictureTypes& types,
                                                         const std::string& sourceDir)
{
    const std::string sample = sourceDir + "/tests/data/formats/sample";
    std::vector<std::string> tried;
    for (const std::string& pattern : types.patterns()) {
        SCOPED_TRACE(pattern);
        const std::string path = sample + pattern.substr(1);
        if (!std::filesystem::exists(path))
            continue;
        tried.push_back(pattern);
        const Picture p = readPictureFile(codec, path, 100);
        EXPECT_TRUE(p.ok()) << p.error;
        if (!p.ok())
            continue;
        EXPECT_EQ(p.width, 4);
        EXPECT_EQ(p.height, 2);
        if (p.width != 4 || p.height != 2)
            continue;
        EXPECT_GT(p.pixels[0].red, 200);
        EXPECT_LT(p.pixels[0].blue, 60);
        EXPECT_GT(p.pixels[3].blue, 200);
        EXPECT_LT(p.pixels[3].red, 60);
    }
    return tried;
}

} // namespace quillmere::testsupport
