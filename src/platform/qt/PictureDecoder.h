// Pictures on Linux: Qt decodes the file (straight into the vector that
// becomes the engine's OrigBuffer when it can), the core's readPictureFile
// makes it what the buffers hold. A picture named ahead is read on a worker
// thread; the last one loaded is PicBack until the engine takes or reads it.
#pragma once

#include <QSize>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "saver/SaverHost.h"
#include "saver/PictureAhead.h"
#include "saver/PictureFile.h"

namespace quillmere {

// Linux's decoders behind the core's picture rules: Qt's readers, libheif
// for HEIC, HEIF and AVIF, libjxl for JPEG XL, colours through lcms2.
// Safe on any thread.
class QtPictureCodec final : public PictureCodec {
public:
    FileKind fileKind(const std::string& path) const override;
    std::optional<std::int64_t> modifiedTime(const std::string& path) const override;
    DecodedPixels decode(const std::string& path, const DecodeRequest& request) const override;
    bool scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const override;
};

// The endings of every type QtPictureCodec decodes here, as its readers
// report them (Qt's plugins, libheif's decoders): what PictureTypes is made
// from. Needs the application object (Qt finds its plugins through it).
std::vector<std::string> linuxPictureEndings();

class PictureDecoder {
public:
    // Starts reading `path` on a worker, fitted by `fit`, for a load soon
    // after.
    void prepare(const std::string& path, long long maxPixels, const FitRule& fit = {});
    // Makes `path` PicBack fitted by `fit` (taking the prepared one when it
    // is that one); on failure PicBack keeps its picture and `error` says why.
    std::optional<LoadedPicture> load(const std::string& path, long long maxPixels, const FitRule& fit,
                                    std::string* error);
    PicBack& picBack() { return m_picBack; }
    ~PictureDecoder();
    PictureDecoder() = default;
    PictureDecoder(PictureDecoder&&) = default;
    PictureDecoder& operator=(PictureDecoder&&) = default;
    // PictureSurface's readPicture (readAndLetGo) and takePicture over PicBack.
    bool readOnce(Pixel* dst, int width, int height) { return readAndLetGo(m_picBack, dst, width, height); }
    bool take(std::vector<Pixel>& buffer, int width, int height) { return m_picBack.take(buffer, width, height); }
    const PictureCodec& codec() const { return m_codec; }
    // Frees `pixels` on a thread of their own: giving a screen's worth of
    // memory back to the system costs the animating thread a millisecond.
    void discard(std::vector<Pixel> pixels);
    // The size the prepared picture's file announces, fitted (before any
    // EXIF turn, which the fitted pixel count hardly changes); invalid when
    // unknown.
    QSize preparedSize() const { return m_preparedSize; }

private:
    AheadServes preparedServes(const std::string& path, long long maxPixels, const FitRule& fit) const;
    void forgetFinishedDrops();
    // Hands a read that waits for its fit the fit, once.
    void fitArrived(const FitRule& fit);
    // A picture named before the screen is known (the first one, as the
    // process starts) and larger than this is decoded once its fit is known;
    // a smaller one right away. Few screens are larger.
    static constexpr long long kDecodeBeforeTheFit = 4096LL * 4096;

    QtPictureCodec m_codec;
    PicBack m_picBack;
    std::string m_preparedPath;
    long long m_preparedMaxPixels = 0;
    FitRule m_preparedFit;
    QSize m_announcedSize; // as the prepared picture's file announces it
    QSize m_preparedSize;  // that, fitted by m_preparedFit
    std::future<Picture> m_prepared;
    std::shared_ptr<std::promise<FitRule>> m_fitToCome;
    // Reads named before and no longer wanted, left to finish on their own:
    // waiting for one would stall the thread that named the next.
    std::vector<std::future<Picture>> m_dropped;
};

} // namespace quillmere
