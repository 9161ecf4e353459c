// What a picture file becomes before the ripple engine sees it: which files
// are opened at all, the size limit, transparent parts on black, the EXIF
// turn, the buffers' bottom-up rows, and the words for each failure. A
// frontend only decodes (PictureCodec); every rule here holds on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/FitRule.h"
#include "base/Pixel.h"
#include "base/PhotoDate.h"
#include "base/PictureSize.h"
#include "saver/BlurFill.h"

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
    // The file's own size, when the decoder decoded it smaller (see
    // DecodeRequest::divisor); 0 x 0 when it is width x height.
    int fileWidth = 0;
    int fileHeight = 0;
    // Why the colours were left as the file holds them although it carries a
    // colour profile (damaged, or of a kind that cannot be converted), in a
    // user's words; empty when they were converted or there was none.
    std::string profileProblem;
    // The ICC profile a library decoder found, for the codec that called it
    // to convert by; a PictureCodec hands its pixels on converted, and this
    // empty.
    std::vector<std::uint8_t> iccProfile;
};

// What a decoder asks before it decodes, with the file's own size: whether
// to decode it at all, and at which fraction of that size.
class DecodeRequest {
public:
    // A picture of more than `maxPixels` pixels is refused. `fit` (with the
    // EXIF `orientation` the picture will be turned by) says how large it
    // will be shown.
    // `profile` is the ICC profile found in a JPEG's own segments
    // (jpegIccProfile), for decoders that do not read it themselves.
    explicit DecodeRequest(long long maxPixels, FitRule fit = {}, int orientation = 1,
                           std::vector<std::uint8_t> profile = {})
        : m_maxPixels(maxPixels), m_fit(fit), m_orientation(orientation), m_profile(std::move(profile))
    {
    }
    // False refuses the picture (TooLarge) before its pixels are decoded.
    bool accept(int width, int height) const;
    // For a decoder that can decode a width x height picture at 1/d of its
    // size for each d of `divisors` (1/2, 1/4, 1/8 for a JPEG): the largest d
    // whose picture (width / d by height / d, rounded down) is still at least
    // as large as the picture is shown; 1, full size, when none is.
    int divisor(int width, int height, std::span<const int> divisors) const;
    // The JPEG's colour profile; empty when the file is no JPEG or has none.
    const std::vector<std::uint8_t>& jpegProfile() const { return m_profile; }

private:
    long long m_maxPixels;
    FitRule m_fit;
    int m_orientation;
    std::vector<std::uint8_t> m_profile;
};

// The frontend's picture services. Safe to call from any thread.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;
    virtual FileKind fileKind(const std::string& path) const = 0;
    // Decodes the file at `path`. `request` is asked with the picture's
    // size before its pixels are decoded (DecodeRequest::accept, and
    // DecodeRequest::divisor by a decoder that can decode smaller). Applies
    // no EXIF orientation of its own; colours with a colour profile come out
    // converted to sRGB.
    virtual DecodedPixels decode(const std::string& path, const DecodeRequest& request) const = 0;
    // When the file at `path` was last written, in seconds since 1970 UTC;
    // none when the system cannot say.
    virtual std::optional<std::int64_t> modifiedTime(const std::string& path) const
    {
        (void)path;
        return std::nullopt;
    }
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
    // Shown, but not as its maker meant: said once to the user (PicBack).
    std::string note;
    // What lies around it on its screen, when the fit asks for the blurred
    // fill and the picture does not cover the screen: screen-sized.
    FillImage fill;
    // When it was taken, as far as the file says (its EXIF date, else when
    // it was last written).
    PhotoDate taken;
    bool ok() const { return width > 0 && height > 0; }
};

// The one way a picture file is read. Only a plain file is opened: a FIFO
// named like a picture would block until a writer came, a device never
// ends. A picture of more than `maxPixels` pixels is refused before its
// pixels are decoded. Upright, it is then scaled to the size `fit` gives it,
// and its blurred fill made when `fit` asks for one (on the same thread: a
// reader that works ahead fits ahead too). When it was taken is read there
// too: the EXIF date in its first bytes (or where they say it lies), else
// the file's time.
Picture readPictureFile(const PictureCodec& codec, const std::string& path, long long maxPixels,
                        const FitRule& fit = {});

// Scales an upright picture (ok) to the size `fit` gives it, with `codec`'s
// smooth filter, and makes its fill for `fit` afresh. False, with the
// picture emptied and its error set, when there is no memory for it.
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
    std::optional<LoadedPicture> load(Picture picture, std::string* error);
    // The note of the picture last loaded, the first time that note comes:
    // a picture shown again and again is remarked on once.
    std::optional<std::string> takeNote();
    // The fill of the picture held, handed over (empty after; empty when it
    // has none). Taken before the engine takes the pixels.
    FillImage takeFill() { return std::exchange(m_picture.fill, FillImage{}); }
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
    std::optional<std::string> m_note;
    std::set<std::string> m_noted;
};

} // namespace quillmere
