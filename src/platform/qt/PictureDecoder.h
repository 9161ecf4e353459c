// Reads picture files into what PicBack holds: the engine's own bottom-up
// 32-bit pixels, turned upright by their EXIF orientation, transparent parts
// on black, no bigger than the limit the caller gives. A picture named ahead
// decodes on a worker thread; the last one loaded is kept until the engine
// takes it whole as its original (no copy) or reads it out.
#pragma once

#include <QImage>
#include <QString>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/Pixel.h"
#include "platform/SaverHost.h"

namespace quillmere {

class PictureDecoder {
public:
    // A picture as read from its file (bottom row first), or why not.
    struct Decoded {
        std::vector<Pixel> pixels;
        int width = 0;
        int height = 0;
        std::string error;
        // A picture with transparent parts still to be put on black (see
        // decode); then it has no pixels yet.
        QImage transparent;
        bool ok() const { return width > 0 && height > 0; }
    };
    // Safe on any thread. Without `onBlack` a picture with transparent
    // parts comes as it is, for putOnBlack, which paints, and so must wait
    // for the application object; safe on any thread once that exists.
    static Decoded decode(const QString& path, long long maxPixels, bool onBlack = true);
    static void putOnBlack(Decoded& d);

    // Starts decoding `path` on a worker, for a load soon after.
    void prepare(const std::string& path, long long maxPixels);
    // Makes `path` PicBack (taking the prepared decode when it is that one);
    // on failure PicBack keeps its picture and `error` says why.
    std::optional<PictureSize> load(const std::string& path, long long maxPixels, std::string* error);
    // Scales PicBack to width x height, smoothly; false when out of memory.
    bool scale(int width, int height);
    // PicBack into `dst` as PictureSurface::readPicture describes.
    bool read(Pixel* dst, int width, int height) const;
    // PicBack's pixels themselves, when PicBack is exactly width x height;
    // PicBack is empty afterwards. False (and `buffer` untouched) otherwise.
    bool take(std::vector<Pixel>& buffer, int width, int height);
    // Lets PicBack's pixels go: the engine holds its own copy from the read
    // on, and the next load replaces them anyway. A screen-sized picture
    // less for as long as it is shown.
    void release() { m_picBack = Decoded{}; }
    // The size the prepared picture's file announces (before any EXIF
    // turn, which keeps the pixel count); invalid when unknown.
    QSize preparedSize() const { return m_preparedSize; }

private:
    Decoded m_picBack;
    std::string m_preparedPath;
    long long m_preparedMaxPixels = 0;
    QSize m_preparedSize;
    std::future<Decoded> m_prepared;
};

} // namespace quillmere
