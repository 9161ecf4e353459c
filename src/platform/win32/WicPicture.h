// Pictures on Windows: the Windows Imaging Component decodes them; the
// core's readPictureFile makes them what the buffers hold. COM must be
// initialised on the calling thread.
#pragma once

#include <cstddef>
#include <string>

#include "saver/PictureFile.h"

namespace quillmere::win32 {

class WicPictureCodec final : public PictureCodec {
public:
    // `path` in the ANSI code page, as the picture list holds it.
    FileKind fileKind(const std::string& path) const override;
    DecodedPixels decode(const std::string& path, const std::function<bool(int, int)>& accept) const override;
    // WIC's Fant filter: an area average, the good one for shrinking.
    bool scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const override;
};

// Decodes a picture held in memory (a resource), as WicPictureCodec::decode.
DecodedPixels decodePictureBytes(const void* data, std::size_t size, const std::function<bool(int, int)>& accept);

} // namespace quillmere::win32
