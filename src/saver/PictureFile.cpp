#include "saver/PictureFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "saver/ExifOrientation.h"
#include "saver/JpegSegments.h"

namespace quillmere {

namespace {

// Enough of a file for a JPEG's EXIF segment, which may follow other APPn
// segments of up to 64 KiB each.
constexpr std::size_t kHeadBytes = 256 * 1024;

// The bytes [offset, offset + length) of the file; empty when they cannot be read.
std::vector<std::uint8_t> fileBytes(const std::string& path, std::uint64_t offset, std::size_t length)
{
    std::vector<std::uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // fseek takes a long, which is 32 bits on Windows: an item beyond it is
    // not looked for.
    if (offset <= static_cast<std::uint64_t>(std::numeric_limits<long>::max()) &&
        std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
        try {
            bytes.resize(length);
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    std::fclose(f);
    return bytes;
}

// The largest EXIF block looked for beyond a file's head: a JPEG's can be
// no larger, and what it says of a date lies in its first bytes.
constexpr std::uint64_t kFarExifBytes = 64 * 1024;

PhotoDate photoDate(const PictureCodec& codec, const std::string& path, const std::vector<std::uint8_t>& head)
{
    PhotoDate taken;
    const ExifPlace place = findExif(head);
    if (!place.inHead.empty()) {
        taken.exif = exifDateTaken(place.inHead);
    } else if (place.length > 0) {
        const std::vector<std::uint8_t> item =
            fileBytes(path, place.offset, static_cast<std::size_t>(std::min(place.length, kFarExifBytes)));
        taken.exif = exifDateTaken(heifExifTiff(item));
    }
    if (!taken.exif)
        taken.modified = codec.modifiedTime(path);
    return taken;
}

std::vector<std::uint8_t> fileHead(const std::string& path)
{
    // fopen takes the path's bytes as the system names files (the ANSI code
    // page on Windows, bytes on Linux), as the picture list holds them.
    std::vector<std::uint8_t> head;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return head;
    try {
        head.resize(kHeadBytes);
        head.resize(std::fread(head.data(), 1, head.size(), f));
    } catch (const std::bad_alloc&) {
        head.clear();
    }
    std::fclose(f);
    return head;
}

std::string failureText(const DecodedPixels& d)
{
    switch (d.status) {
    case DecodeStatus::Ok: return "the picture has no pixels";
    case DecodeStatus::NotAPicture: return "not a picture format that can be read";
    case DecodeStatus::Damaged: return "the picture's data is damaged";
    case DecodeStatus::TooLarge: return "the picture is too large";
    case DecodeStatus::OutOfMemory: return "not enough memory";
    case DecodeStatus::Failed: break;
    }
    return d.detail.empty() ? "the file cannot be read" : d.detail;
}

Picture failure(std::string why)
{
    Picture p;
    p.error = std::move(why);
    return p;
}

// Transparent parts over black: each colour scaled by its alpha. Every pixel
// ends opaque.
void putOnBlack(std::vector<Pixel>& pixels)
{
    for (Pixel& p : pixels) {
        const unsigned a = p.reserved;
        if (a != 255) {
            auto scale = [a](std::uint8_t c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
            p.blue = scale(p.blue);
            p.green = scale(p.green);
            p.red = scale(p.red);
            p.reserved = 255;
        }
    }
}

// Top row first into the buffers' bottom row first, where the pixels lie.
void flipRows(std::vector<Pixel>& pixels, int width, int height)
{
    const auto w = static_cast<std::size_t>(width);
    Pixel row[1024];
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        Pixel* a = pixels.data() + static_cast<std::size_t>(top) * w;
        Pixel* b = pixels.data() + static_cast<std::size_t>(bottom) * w;
        // In slices through a small buffer: no allocation, and a row of a
        // picture of any width.
        for (std::size_t x = 0; x < w; x += std::size(row)) {
            const std::size_t n = std::min(std::size(row), w - x) * sizeof(Pixel);
            std::memcpy(row, a + x, n);
            std::memcpy(a + x, b + x, n);
            std::memcpy(b + x, row, n);
        }
    }
}

bool fits(long long width, long long height, long long maxPixels)
{
    return width > 0 && height > 0 && width * height <= maxPixels;
}

} // namespace

Picture finishDecoded(DecodedPixels d, const std::vector<std::uint8_t>& head, long long maxPixels)
{
    if (d.status != DecodeStatus::Ok || d.width <= 0 || d.height <= 0 ||
        d.pixels.size() != static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height))
        return failure(failureText(d));
    // A decoder that could not tell the size first is held to the limit here.
    if (!fits(d.width, d.height, maxPixels))
        return failure("the picture is too large");
    Picture p;
    const int orientation = jpegExifOrientation(head);
    if (orientation != 1) {
        try {
            auto upright = applyExifOrientation(std::move(d.pixels), d.width, d.height, orientation);
            d.pixels = std::move(upright.pixels);
            d.width = upright.width;
            d.height = upright.height;
        } catch (const std::bad_alloc&) {
            return failure("not enough memory");
        }
    }
    if (!d.opaque)
        putOnBlack(d.pixels);
    flipRows(d.pixels, d.width, d.height);
    p.pixels = std::move(d.pixels);
    p.width = d.width;
    p.height = d.height;
    if (!d.profileProblem.empty())
        p.note = "its colour profile cannot be used (" + d.profileProblem + "); it is shown without it";
    return p;
}

namespace {

// Scales an upright, ok picture to `size` with the codec's smooth filter.
bool scaleTo(const PictureCodec& codec, Picture& picture, FittedSize size)
{
    if (size.width == picture.width && size.height == picture.height)
        return true;
    // Scaling is the same whichever way the rows run.
    if (!codec.scale(picture.pixels, picture.width, picture.height, size.width, size.height)) {
        picture = failure("not enough memory to fit it to the screen");
        return false;
    }
    picture.width = size.width;
    picture.height = size.height;
    // A scaler's fourth byte means nothing; the buffers hold opaque pixels.
    for (Pixel& p : picture.pixels)
        p.reserved = 255;
    return true;
}

bool transposes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The fitted picture's fill for `fit`'s screen; none unless asked for. A
// fill that cannot be made for want of memory leaves the background plain.
void makeFill(Picture& picture, const FitRule& fit)
{
    picture.fill = fit.blurFill && picture.ok()
                       ? blurFill(picture.pixels, picture.width, picture.height, fit.screenW, fit.screenH)
                       : FillImage{};
}

} // namespace

bool fitPicture(const PictureCodec& codec, Picture& picture, const FitRule& fit)
{
    if (!picture.ok())
        return true;
    if (!scaleTo(codec, picture, fit.fitted(picture.width, picture.height)))
        return false;
    makeFill(picture, fit);
    return true;
}

bool DecodeRequest::accept(int width, int height) const
{
    return fits(width, height, m_maxPixels);
}

int DecodeRequest::divisor(int width, int height, std::span<const int> divisors) const
{
    if (!m_fit.scales() || width <= 0 || height <= 0)
        return 1;
    // The fit is the upright picture's; the decoder decodes it as stored.
    const bool turned = transposes(m_orientation);
    FittedSize shown = turned ? m_fit.fitted(height, width) : m_fit.fitted(width, height);
    if (turned)
        std::swap(shown.width, shown.height);
    int best = 1;
    for (const int d : divisors) {
        if (d > best && width / d >= shown.width && height / d >= shown.height)
            best = d;
    }
    return best;
}

Picture readPictureFile(const PictureCodec& codec, const std::string& path, long long maxPixels, const FitRule& fit)
{
    switch (codec.fileKind(path)) {
    case FileKind::Missing: return failure("no such file");
    case FileKind::Other: return failure("not a plain file");
    case FileKind::Plain: break;
    }
    // The orientation first: a picture turned on its side is shown at the
    // size of its other side, and a decoder that decodes smaller must know.
    const std::vector<std::uint8_t> head = fileHead(path);
    const int orientation = jpegExifOrientation(head);
    DecodedPixels d = codec.decode(path, DecodeRequest(maxPixels, fit, orientation, jpegIccProfile(head)));
    if (d.status != DecodeStatus::Ok)
        return failure(failureText(d));
    int ownWidth = d.fileWidth > 0 ? d.fileWidth : d.width;
    int ownHeight = d.fileHeight > 0 ? d.fileHeight : d.height;
    if (transposes(orientation))
        std::swap(ownWidth, ownHeight);
    Picture p = finishDecoded(std::move(d), head, maxPixels);
    // Fitted by the file's own size, so that a picture decoded smaller is
    // shown at exactly the size it would have had.
    if (p.ok() && scaleTo(codec, p, fit.fitted(ownWidth, ownHeight)))
        makeFill(p, fit);
    if (p.ok())
        p.taken = photoDate(codec, path, head);
    if (!p.note.empty())
        p.note = "Picture \"" + path + "\": " + p.note;
    return p;
}

std::optional<LoadedPicture> PicBack::load(Picture picture, std::string* error)
{
    if (!picture.ok()) {
        if (error)
            *error = picture.error;
        return std::nullopt;
    }
    const LoadedPicture size{{picture.width, picture.height}, picture.taken};
    m_note.reset();
    if (!picture.note.empty() && m_noted.insert(picture.note).second)
        m_note = picture.note;
    hold(std::move(picture));
    return size;
}

std::optional<std::string> PicBack::takeNote()
{
    return std::exchange(m_note, std::nullopt);
}

bool PicBack::read(Pixel* dst, int width, int height) const
{
    if (empty())
        return false;
    // Both run bottom row first. The picture's top lies at the buffer's top.
    const int w = std::min(width, m_picture.width);
    for (int y = 0; y < height; ++y) {
        Pixel* row = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const int fromTop = height - 1 - y;
        int copied = 0;
        if (fromTop < m_picture.height && w > 0) {
            const std::size_t srcRow = static_cast<std::size_t>(m_picture.height - 1 - fromTop);
            std::memcpy(static_cast<void*>(row), m_picture.pixels.data() + srcRow * static_cast<std::size_t>(m_picture.width),
                        static_cast<std::size_t>(w) * sizeof(Pixel));
            copied = w;
        }
        std::fill(row + copied, row + width, Pixel{});
    }
    return true;
}

bool PicBack::take(std::vector<Pixel>& buffer, int width, int height)
{
    if (empty() || m_picture.width != width || m_picture.height != height)
        return false;
    buffer.swap(m_picture.pixels);
    m_picture = Picture{};
    return true;
}

} // namespace quillmere
