// Embedded colour profiles over arbitrary bytes, as the saver meets them: a
// JPEG's profile pieced together from its segments (the core), and any
// bytes taken for a profile by lcms2 and used on a few pixels. Never
// crashes; a profile that cannot be used leaves the pixels as they were.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ColourProfile.h"
#include "saver/JpegSegments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillmere;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::vector<std::uint8_t> fromJpeg = jpegIccProfile(bytes);
    for (const auto& profile : {fromJpeg, std::vector<std::uint8_t>(data, data + size)}) {
        std::vector<Pixel> pixels{{10, 200, 30, 255}, {0, 0, 0, 0}, {255, 255, 255, 128}};
        const std::vector<Pixel> before = pixels;
        const std::string problem = lcms::convertToSrgb(pixels, profile);
        if (!problem.empty() && pixels != before)
            std::abort();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i].reserved != before[i].reserved)
                std::abort(); // alpha is kept
        }
    }
    return 0;
}
