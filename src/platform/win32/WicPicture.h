// Pictures on Windows: the Windows Imaging Component decodes them; the
// core's readPictureFile makes them what the buffers hold. COM must be
// initialised on the calling thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "saver/PictureFile.h"

namespace quillmere::win32 {

class WicPictureCodec final : public PictureCodec {
public:
    // `path` in the ANSI code page, as the picture list holds it.
    FileKind fileKind(const std::string& path) const override;
    std::optional<std::int64_t> modifiedTime(const std::string& path) const override;
    DecodedPixels decode(const std::string& path, const DecodeRequest& request) const override;
    // WIC's Fant filter: an area average, the good one for shrinking.
    bool scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const override;
};

// Decodes a picture held in memory (a resource), as WicPictureCodec::decode.
DecodedPixels decodePictureBytes(const void* data, std::size_t size, const DecodeRequest& request);

// The endings of every type an installed WIC decoder reads (".jpg", ...),
// asked of WIC at run time: what PictureTypes is made from. A codec
// extension installed later is offered with no new build.
std::vector<std::string> wicPictureEndings();

} // namespace quillmere::win32
