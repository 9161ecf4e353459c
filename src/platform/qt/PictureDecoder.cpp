#include "PictureDecoder.h"

#include <QFileInfo>
#include <QImageReader>

#include <chrono>
#include <cstring>

#include "platform/posix/Prefault.h"

namespace quillmere {

namespace {

DecodeStatus statusOf(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError: return DecodeStatus::NotAPicture;
    case QImageReader::InvalidDataError: return DecodeStatus::Damaged;
    default: return DecodeStatus::Failed;
    }
}

// A top-down picture copied into `out` as 32-bit blue, green, red, alpha.
bool copyPixels(const QImage& img, DecodedPixels& out)
{
    const auto w = static_cast<std::size_t>(img.width());
    try {
        out.pixels.resize(w * static_cast<std::size_t>(img.height()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(static_cast<void*>(out.pixels.data() + static_cast<std::size_t>(y) * w), img.constScanLine(y),
                    w * sizeof(Pixel));
    return true;
}

} // namespace

FileKind QtPictureCodec::fileKind(const std::string& path) const
{
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() ? FileKind::Plain : info.exists() ? FileKind::Other : FileKind::Missing;
}

DecodedPixels QtPictureCodec::decode(const std::string& path, const std::function<bool(int, int)>& accept) const
{
    DecodedPixels out;
    QImageReader reader(QString::fromStdString(path));
    // The core turns the picture by its EXIF orientation, on every system.
    reader.setAutoTransform(false);
    // Qt's default refuses pictures above 128 MB; the buffers hold up to 2 GB.
    reader.setAllocationLimit(2048);
    const QSize announced = reader.size();
    if (announced.isValid() && !accept(announced.width(), announced.height())) {
        out.status = DecodeStatus::TooLarge;
        return out;
    }
    // A reader that makes RGB32 (most photos) decodes straight into the
    // pixels the engine will own: no second picture-sized copy is made.
    std::vector<Pixel> own;
    QImage img;
    if (announced.isValid() && !announced.isEmpty() && reader.imageFormat() == QImage::Format_RGB32) {
        try {
            const std::size_t count =
                static_cast<std::size_t>(announced.width()) * static_cast<std::size_t>(announced.height());
            own.reserve(count);
            // Made resident in one call first: filled row by row, its fresh
            // pages would fault in one at a time, a good part of the decode.
            prefaultPixelsForWriting(own.data(), count * sizeof(Pixel));
            own.resize(count);
            img = QImage(reinterpret_cast<uchar*>(own.data()), announced.width(), announced.height(),
                         static_cast<qsizetype>(announced.width()) * 4, QImage::Format_RGB32);
        } catch (const std::bad_alloc&) {
            own = {};
        }
    }
    if (!reader.read(&img) || img.isNull()) {
        out.status = statusOf(reader);
        out.detail = reader.errorString().toStdString();
        return out;
    }
    if (!announced.isValid() && !accept(img.width(), img.height())) {
        out.status = DecodeStatus::TooLarge;
        return out;
    }
    out.width = img.width();
    out.height = img.height();
    out.status = DecodeStatus::Ok;
    if (!own.empty() && img.constBits() == reinterpret_cast<const uchar*>(own.data()) &&
        img.format() == QImage::Format_RGB32 && img.size() == announced) {
        // Decoded in place; RGB32 keeps 255 in its fourth byte.
        out.pixels = std::move(own);
        out.opaque = true;
        return out;
    }
    own = {};
    out.opaque = !img.hasAlphaChannel();
    img.convertTo(out.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (img.isNull() || !copyPixels(img, out)) {
        out = DecodedPixels{};
        out.status = DecodeStatus::OutOfMemory;
    }
    return out;
}

bool QtPictureCodec::scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const
{
    const QImage source(reinterpret_cast<const uchar*>(pixels.data()), width, height,
                        static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
    QImage scaled = source.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    scaled.convertTo(QImage::Format_RGB32);
    DecodedPixels d;
    if (scaled.isNull() || !copyPixels(scaled, d))
        return false;
    pixels = std::move(d.pixels);
    return true;
}

PictureDecoder::~PictureDecoder() = default;

void PictureDecoder::prepare(const std::string& path, long long maxPixels, const FitRule& fit)
{
    const AheadServes serves = preparedServes(path, maxPixels, fit);
    if (serves == AheadServes::AsRead)
        return;
    if (serves == AheadServes::AfterFitting) {
        // Fitted on the worker after the read, not read again.
        m_preparedFit = fit;
        m_prepared = std::async(std::launch::async, [read = std::move(m_prepared), fit]() mutable {
            Picture p = read.get();
            fitPicture(QtPictureCodec{}, p, fit);
            return p;
        });
        return;
    }
    forgetFinishedDrops();
    if (m_prepared.valid())
        m_dropped.push_back(std::move(m_prepared));
    m_preparedPath = path;
    m_preparedMaxPixels = maxPixels;
    m_preparedFit = fit;
    const QString file = QString::fromStdString(path);
    // Only a plain file is opened (see readPictureFile); only its header here.
    m_preparedSize = m_codec.fileKind(path) == FileKind::Plain ? QImageReader(file).size() : QSize();
    if (m_preparedSize.isValid()) {
        const FittedSize shown = fit.fitted(m_preparedSize.width(), m_preparedSize.height());
        m_preparedSize = QSize(shown.width, shown.height);
    }
    m_prepared = std::async(std::launch::async, [path, maxPixels, fit] {
        return readPictureFile(QtPictureCodec{}, path, maxPixels, fit);
    });
}

std::optional<PictureSize> PictureDecoder::load(const std::string& path, long long maxPixels, const FitRule& fit,
                                                std::string* error)
{
    Picture p;
    const AheadServes serves = preparedServes(path, maxPixels, fit);
    if (serves != AheadServes::No) {
        p = m_prepared.get();
        m_preparedPath.clear();
        if (serves == AheadServes::AfterFitting)
            fitPicture(m_codec, p, fit);
    } else {
        p = readPictureFile(m_codec, path, maxPixels, fit);
    }
    // A dropped read that has finished holds a whole picture until then.
    forgetFinishedDrops();
    return m_picBack.load(std::move(p), error);
}

AheadServes PictureDecoder::preparedServes(const std::string& path, long long maxPixels, const FitRule& fit) const
{
    if (!m_prepared.valid())
        return AheadServes::No;
    return aheadServes({m_preparedPath, m_preparedMaxPixels, m_preparedFit}, {path, maxPixels, fit});
}

void PictureDecoder::forgetFinishedDrops()
{
    std::erase_if(m_dropped, [](const std::future<Picture>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace quillmere
