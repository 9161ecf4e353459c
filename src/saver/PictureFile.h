// What a picture file becomes before the ripple engine sees it: which files
// are opened at all, the size limit, transparent parts on black, the EXIF
// turn, the buffers' bottom-up rows, and the words for each failure. A
// frontend only decodes (PictureCodec); every rule here holds on both.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/FitRule.h"
#include "base/Pixel.h"
#include "base/PictureSize.h"

namespace quillmere {

enum class FileKind { Missing, Plain, Other };

enum class DecodeStatus {
    Ok,
    NotAPicture, // no decoder knows the format
    Damaged,     // a known format whose data is broken
    TooLarge,    // refused by the size check before decoding
    OutOfMemory,
    Failed, // anything else; DecodedPixels::detail says what
};

// A decoder's result: the file's first picture at its own size, top row
// first, blue, green, red and straight (not premultiplied) alpha per pixel.
struct DecodedPixels {
    DecodeStatus status = DecodeStatus::Failed;
    std::vector<Pixel> pixels;
    int width = 0;
    int height = 0;
    // Every alpha is 255: nothing to put on black.
    bool opaque = false;
    std::string detail; // the system's own words, for Failed
};

// The frontend's picture services. Safe to call from any thread.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;
    virtual FileKind fileKind(const std::string& path) const = 0;
    // Decodes the file at `path`. `accept` is asked with the picture's size
    // before its pixels are decoded; false refuses it (TooLarge). Applies no
    // EXIF orientation of its own.
    virtual DecodedPixels decode(const std::string& path, const std::function<bool(int, int)>& accept) const = 0;
    // `pixels` (width x height, opaque) resampled to newWidth x newHeight
    // with a smooth filter. False, `pixels` unchanged, when it cannot.
    virtual bool scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const = 0;
};

// A picture as the buffers hold it: upright, opaque on black (every
// reserved byte 255), bottom row first. Empty, with `error` in a user's
// words, when the file cannot be shown.
struct Picture {
    std::vector<Pixel> pixels;
    int width = 0;
    int height = 0;
    std::string error;
    bool ok() const { return width > 0 && height > 0; }
};

// The one way a picture file is read. Only a plain file is opened: a FIFO
// named like a picture would block until a writer came, a device never
// ends. A picture of more than `maxPixels` pixels is refused before its
// pixels are decoded. Upright, it is then scaled to the size `fit` gives it
// (on the same thread: a reader that works ahead fits ahead too).
Picture readPictureFile(const PictureCodec& codec, const std::string& path, long long maxPixels,
                        const FitRule& fit = {});

// Scales an upright picture (ok) to the size `fit` gives it, with `codec`'s
// smooth filter. False, with the picture emptied and its error set, when
// there is no memory for it.
bool fitPicture(const PictureCodec& codec, Picture& picture, const FitRule& fit);

// The same for a picture held in memory (a built-in one): its EXIF
// orientation is read from `bytes`.
Picture finishDecoded(DecodedPixels decoded, const std::vector<std::uint8_t>& head, long long maxPixels);

// PicBack: the picture last loaded, until the engine takes or reads it.
class PicBack {
public:
    // Holds `picture` (which must be ok) in place of the one before.
    void hold(Picture picture) { m_picture = std::move(picture); }
    // What a load does with a picture read: holds it and gives its size,
    // or, when it failed, keeps what it holds and says why in `error`.
    std::optional<PictureSize> load(Picture picture, std::string* error);
    bool empty() const { return !m_picture.ok(); }
    int width() const { return m_picture.width; }
    int height() const { return m_picture.height; }
    // Copies it into `dst` as PictureSurface::readPicture describes: its top
    // at the buffer's top, what it does not cover black.
    bool read(Pixel* dst, int width, int height) const;
    // Hands its pixels over, when it is exactly width x height; empty after.
    bool take(std::vector<Pixel>& buffer, int width, int height);
    void release() { m_picture = Picture{}; }

private:
    Picture m_picture;
};

// The picture files the dialog offers, as patterns ("*.bmp", ...): the
// formats every frontend decodes.
const std::vector<std::string>& pictureFilePatterns();
// The dialog's two choices: "Pictures (*.bmp;*.gif;...)" with those
// patterns, preselected, and " All (*.*)".
struct FileFilterChoice {
    std::string description;
    std::vector<std::string> patterns;
    // The patterns as one text, `separator` between them.
    std::string patternList(char separator) const;
};
std::vector<FileFilterChoice> pictureFileFilter();

} // namespace quillmere
