#include "PictureDecoder.h"

#include <QColorSpace>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <chrono>
#include <cstring>
#include <span>
#include <utility>

#include "HeifDecoder.h"
#include "JxlDecoder.h"
#include "ColourProfile.h"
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

// Colours through the profile the picture carries, where it was decoded.
void convertColours(DecodedPixels& d, std::span<const std::uint8_t> profile)
{
    if (d.status == DecodeStatus::Ok && !profile.empty())
        d.profileProblem = lcms::convertToSrgb(d.pixels, profile);
}

// True when the PNG whose first bytes are `head` holds an iCCP chunk before
// its pixels. Qt gives a PNG a colour space from its gamma alone too; only
// an embedded profile is a reason to convert.
bool pngHasProfile(const QByteArray& head)
{
    if (!head.startsWith("\x89PNG\r\n\x1a\n"))
        return false;
    qsizetype at = 8;
    while (at + 8 <= head.size()) {
        const auto* b = reinterpret_cast<const unsigned char*>(head.constData() + at);
        const std::uint32_t length = (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        const QByteArray kind = head.mid(at + 4, 4);
        if (kind == "iCCP")
            return true;
        if (kind == "IDAT" || length > 0x7FFFFFFFu)
            return false;
        at += 12 + static_cast<qsizetype>(length);
    }
    return false;
}

// The profile Qt found in a file of `format` (other than JPEG, whose profile
// the core reads from its segments).
std::vector<std::uint8_t> qtProfile(const QImage& img, const QByteArray& format, const QString& path)
{
    const QColorSpace space = img.colorSpace();
    if (!space.isValid())
        return {};
    if (format == "png") {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !pngHasProfile(f.read(64 * 1024)))
            return {};
    }
    const QByteArray icc = space.iccProfile();
    return {icc.begin(), icc.end()};
}

DecodedPixels decodeWithQt(const std::string& path, const DecodeRequest& request)
{
    DecodedPixels out;
    const QString file = QString::fromStdString(path);
    QImageReader reader(file);
    // The core turns the picture by its EXIF orientation, on every system.
    reader.setAutoTransform(false);
    // Qt's default refuses pictures above 128 MB; the buffers hold up to 2 GB.
    reader.setAllocationLimit(2048);
    const QSize announced = reader.size();
    if (announced.isValid() && !request.accept(announced.width(), announced.height())) {
        out.status = DecodeStatus::TooLarge;
        return out;
    }
    const QByteArray format = reader.format();
    // A JPEG is decoded at 1/2, 1/4 or 1/8 of its size for a fraction of the
    // work, when it is shown that much smaller.
    QSize decoded = announced;
    if (format == "jpeg" && announced.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        static constexpr int kJpegDivisors[] = {2, 4, 8};
        const int d = request.divisor(announced.width(), announced.height(), kJpegDivisors);
        if (d > 1) {
            decoded = QSize(announced.width() / d, announced.height() / d);
            reader.setScaledSize(decoded);
            out.fileWidth = announced.width();
            out.fileHeight = announced.height();
        }
    }
    // A reader that makes RGB32 (most photos) decodes straight into the
    // pixels the engine will own: no second picture-sized copy is made.
    std::vector<Pixel> own;
    QImage img;
    if (decoded.isValid() && !decoded.isEmpty() && reader.imageFormat() == QImage::Format_RGB32) {
        try {
            const std::size_t count =
                static_cast<std::size_t>(decoded.width()) * static_cast<std::size_t>(decoded.height());
            own.reserve(count);
            // Made resident in one call first: filled row by row, its fresh
            // pages would fault in one at a time, a good part of the decode.
            prefaultPixelsForWriting(own.data(), count * sizeof(Pixel));
            own.resize(count);
            img = QImage(reinterpret_cast<uchar*>(own.data()), decoded.width(), decoded.height(),
                         static_cast<qsizetype>(decoded.width()) * 4, QImage::Format_RGB32);
        } catch (const std::bad_alloc&) {
            own = {};
        }
    }
    if (!reader.read(&img) || img.isNull()) {
        out.status = statusOf(reader);
        out.detail = reader.errorString().toStdString();
        return out;
    }
    if (!announced.isValid() && !request.accept(img.width(), img.height())) {
        out.status = DecodeStatus::TooLarge;
        return out;
    }
    const std::vector<std::uint8_t> profile = format == "jpeg" ? request.jpegProfile() : qtProfile(img, format, file);
    out.width = img.width();
    out.height = img.height();
    out.status = DecodeStatus::Ok;
    if (!own.empty() && img.constBits() == reinterpret_cast<const uchar*>(own.data()) &&
        img.format() == QImage::Format_RGB32 && img.size() == decoded) {
        // Decoded in place; RGB32 keeps 255 in its fourth byte.
        out.pixels = std::move(own);
        out.opaque = true;
        convertColours(out, profile);
        return out;
    }
    own = {};
    out.opaque = !img.hasAlphaChannel();
    img.convertTo(out.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (img.isNull() || !copyPixels(img, out)) {
        out = DecodedPixels{};
        out.status = DecodeStatus::OutOfMemory;
        return out;
    }
    convertColours(out, profile);
    return out;
}

// A HEIF or JPEG XL file, mapped rather than read: its library takes the
// bytes whole.
DecodedPixels decodeByLibrary(QFile& file, bool heifFile, const DecodeRequest& request)
{
    const qint64 size = file.size();
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (!data) {
        DecodedPixels d;
        d.status = size > 0 ? DecodeStatus::Failed : DecodeStatus::Damaged;
        d.detail = file.errorString().toStdString();
        return d;
    }
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
    DecodedPixels d = heifFile ? heif::decode(bytes, request) : jxl::decode(bytes, request);
    convertColours(d, std::exchange(d.iccProfile, {}));
    return d;
}

} // namespace

std::vector<std::string> linuxPictureEndings()
{
    std::vector<std::string> endings;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        endings.push_back(f.toStdString());
    for (std::string& e : heif::decodedEndings())
        endings.push_back(std::move(e));
    endings.push_back("jxl");
    return endings;
}

FileKind QtPictureCodec::fileKind(const std::string& path) const
{
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() ? FileKind::Plain : info.exists() ? FileKind::Other : FileKind::Missing;
}

std::optional<std::int64_t> QtPictureCodec::modifiedTime(const std::string& path) const
{
    const QDateTime t = QFileInfo(QString::fromStdString(path)).lastModified();
    if (!t.isValid())
        return std::nullopt;
    return t.toSecsSinceEpoch();
}

DecodedPixels QtPictureCodec::decode(const std::string& path, const DecodeRequest& request) const
{
    QFile file(QString::fromStdString(path));
    // HEIF and JPEG XL, told by their first bytes: Qt has no reader for them.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.peek(64);
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                     static_cast<std::size_t>(head.size()));
        if (heif::looksLikeHeif(bytes) || jxl::looksLikeJxl(bytes))
            return decodeByLibrary(file, heif::looksLikeHeif(bytes), request);
        file.close();
    }
    return decodeWithQt(path, request);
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

namespace {

QSize fittedSize(QSize announced, const FitRule& fit)
{
    if (!announced.isValid())
        return announced;
    const FittedSize shown = fit.fitted(announced.width(), announced.height());
    return QSize(shown.width, shown.height);
}

} // namespace

PictureDecoder::~PictureDecoder()
{
    // A read waiting for its fit would hold the destruction up for ever.
    fitArrived(FitRule{});
}

void PictureDecoder::fitArrived(const FitRule& fit)
{
    if (m_fitToCome) {
        m_fitToCome->set_value(fit);
        m_fitToCome.reset();
    }
}

void PictureDecoder::prepare(const std::string& path, long long maxPixels, const FitRule& fit)
{
    const AheadServes serves = preparedServes(path, maxPixels, fit);
    if (serves == AheadServes::AsRead)
        return;
    if (serves == AheadServes::AfterFitting) {
        // Read before the screen and the settings were known (the first
        // picture, as the process starts): fitted on the worker after the
        // read, not read again.
        fitArrived(fit);
        m_preparedFit = fit;
        m_preparedSize = fittedSize(m_announcedSize, fit);
        m_prepared = std::async(std::launch::async, [read = std::move(m_prepared), fit]() mutable {
            Picture p = read.get();
            fitPicture(QtPictureCodec{}, p, fit);
            return p;
        });
        return;
    }
    forgetFinishedDrops();
    fitArrived(FitRule{});
    if (m_prepared.valid())
        m_dropped.push_back(std::move(m_prepared));
    m_preparedPath = path;
    m_preparedMaxPixels = maxPixels;
    m_preparedFit = fit;
    const QString file = QString::fromStdString(path);
    // Only a plain file is opened (see readPictureFile); only its header here.
    m_announcedSize = m_codec.fileKind(path) == FileKind::Plain ? QImageReader(file).size() : QSize();
    m_preparedSize = fittedSize(m_announcedSize, fit);
    if (fit.screenW > 0 || !m_announcedSize.isValid() ||
        static_cast<long long>(m_announcedSize.width()) * m_announcedSize.height() <= kDecodeBeforeTheFit) {
        m_prepared = std::async(std::launch::async, [path, maxPixels, fit] {
            return readPictureFile(QtPictureCodec{}, path, maxPixels, fit);
        });
        return;
    }
    // Named before the screen is known, and large: decoded whole, it would
    // cost many times the memory of the size it is shown at. The read
    // waits for the fit (the window's load gives it moments later), so
    // that a photo is decoded at the size it is shown.
    m_fitToCome = std::make_shared<std::promise<FitRule>>();
    m_prepared = std::async(std::launch::async, [path, maxPixels, later = m_fitToCome->get_future().share()] {
        return readPictureFile(QtPictureCodec{}, path, maxPixels, later.get());
    });
}

std::optional<LoadedPicture> PictureDecoder::load(const std::string& path, long long maxPixels, const FitRule& fit,
                                                std::string* error)
{
    Picture p;
    const AheadServes serves = preparedServes(path, maxPixels, fit);
    if (serves != AheadServes::No) {
        fitArrived(fit);
        p = m_prepared.get();
        m_preparedPath.clear();
        if (serves == AheadServes::AfterFitting)
            fitPicture(m_codec, p, fit);
    } else {
        fitArrived(FitRule{});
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

void PictureDecoder::discard(std::vector<Pixel> pixels)
{
    if (pixels.capacity() == 0)
        return;
    forgetFinishedDrops();
    m_dropped.push_back(std::async(std::launch::async, [p = std::move(pixels)]() mutable {
        p = {};
        return Picture{};
    }));
}

void PictureDecoder::forgetFinishedDrops()
{
    std::erase_if(m_dropped, [](const std::future<Picture>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace quillmere
