// The decoders Linux adds for the formats Qt has no reader for, over
// arbitrary bytes, as the saver calls them: told by their first bytes,
// decoded (libheif, libjxl) under the size limit and a fit, the colours
// converted through whatever profile they carry (lcms2), then made what the
// buffers hold. Never crashes; a picture that comes out keeps the limit.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "ColourProfile.h"
#include "HeifDecoder.h"
#include "JxlDecoder.h"
#include "saver/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillmere;
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr long long kMaxPixels = 1 << 20;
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
