// The decoders Linux adds for the formats Qt has no reader for, over
// arbitrary bytes, as the saver calls them: told by their first bytes,
// decoded (libheif, libjxl) under the size limit and a fit, the colours
// converted through whatever profile they carry (lcms2), then made what the
// buffers hold. Never crashes; a picture that comes out keeps the limit.
// The EXIF reader reads the same bytes first, for the day the picture was
// taken, whatever the container: it never reads past them, and a day it
// finds is a real one.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include "ColourProfile.h"
#include "HeifDecoder.h"
#include "JxlDecoder.h"
#include "saver/ExifOrientation.h"
#include "saver/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillmere;
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr long long kMaxPixels = 1 << 20;
    const ExifPlace exif = findExif(bytes);
    if (exif.inHead.size() > size)
        std::abort();
    // An item placed beyond the head is read as the saver reads it: as much
    // of it as the file holds.
    std::span<const std::uint8_t> tiff = exif.inHead;
    if (tiff.empty() && exif.length > 0 && exif.offset < size)
        tiff = heifExifTiff(bytes.subspan(static_cast<std::size_t>(exif.offset),
                                          static_cast<std::size_t>(std::min<std::uint64_t>(exif.length, size - exif.offset))));
    if (const auto day = exifDateTaken(tiff); day && (day->month < 1 || day->month > 12 || day->day < 1 || day->day > 31))
        std::abort();
    const DecodeRequest request(kMaxPixels, FitRule{true, false, 64, 48});
    DecodedPixels d;
    if (heif::looksLikeHeif(bytes))
        d = heif::decode(bytes, request);
    else if (jxl::looksLikeJxl(bytes))
        d = jxl::decode(bytes, request);
    else
        return 0;
    if (d.status == DecodeStatus::Ok)
        d.profileProblem = lcms::convertToSrgb(d.pixels, std::exchange(d.iccProfile, {}));
    const Picture p = finishDecoded(std::move(d), {data, data + size}, kMaxPixels);
    if (p.ok() && (static_cast<long long>(p.width) * p.height > kMaxPixels ||
                   p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)))
        std::abort();
    return 0;
}
