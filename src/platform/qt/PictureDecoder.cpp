#include "PictureDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "platform/posix/Prefault.h"

namespace quillmere {

namespace {

// Turns a top-down picture into the engine's bottom-up rows where it lies.
void flipRows(std::vector<Pixel>& pixels, int width, int height)
{
    const auto w = static_cast<std::size_t>(width);
    std::vector<Pixel> row(w);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        Pixel* a = pixels.data() + static_cast<std::size_t>(top) * w;
        Pixel* b = pixels.data() + static_cast<std::size_t>(bottom) * w;
        std::memcpy(row.data(), a, w * sizeof(Pixel));
        std::memcpy(a, b, w * sizeof(Pixel));
        std::memcpy(b, row.data(), w * sizeof(Pixel));
    }
}

// An RGB32 picture as the engine's bottom-up pixels, copied.
bool toBottomUp(const QImage& img, PictureDecoder::Decoded& out)
{
    const int w = img.width(), h = img.height();
    try {
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w),
                    img.constScanLine(y), static_cast<std::size_t>(w) * sizeof(Pixel));
    out.width = w;
    out.height = h;
    return true;
}

// The bottom-up pixels as a top-down RGB32 picture, copied.
QImage toTopDown(const PictureDecoder::Decoded& d)
{
    QImage img(d.width, d.height, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    for (int y = 0; y < d.height; ++y)
        std::memcpy(img.scanLine(y),
                    d.pixels.data() + static_cast<std::size_t>(d.height - 1 - y) * static_cast<std::size_t>(d.width),
                    static_cast<std::size_t>(d.width) * sizeof(Pixel));
    return img;
}

} // namespace

void PictureDecoder::putOnBlack(Decoded& d)
{
    if (d.transparent.isNull())
        return;
    QImage back(d.transparent.size(), QImage::Format_RGB32);
    if (!back.isNull()) {
        back.fill(Qt::black);
        QPainter p(&back);
        p.drawImage(0, 0, d.transparent);
        p.end();
    }
    d.transparent = QImage();
    if (back.isNull() || !toBottomUp(back, d)) {
        d = Decoded{};
        d.error = "not enough memory";
    }
}

PictureDecoder::Decoded PictureDecoder::decode(const QString& path, long long maxPixels, bool onBlack)
{
    Decoded out;
    // Only a plain file is opened: opening a FIFO named like a picture would
    // block until a writer comes (forever), and a device never ends.
    const QFileInfo info(path);
    if (!info.isFile()) {
        out.error = info.exists() ? "not a plain file" : "no such file";
        return out;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Qt's default refuses pictures above 128 MB; the buffers hold up to 2 GB.
    reader.setAllocationLimit(2048);
    const QSize announced = reader.size();
    if (announced.isValid() && static_cast<long long>(announced.width()) * announced.height() > maxPixels) {
        out.error = "the picture is too large";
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
        out.error = reader.errorString().toStdString();
        return out;
    }
    // A name such as "photo@2x.png" makes the reader give the picture a
    // device pixel ratio, and drawn it would shrink: its pixels are shown one
    // for one whatever the file is called.
    img.setDevicePixelRatio(1.0);
    if (static_cast<long long>(img.width()) * img.height() > maxPixels) {
        out.error = "the picture is too large";
        return out;
    }
    if (!own.empty() && img.constBits() == reinterpret_cast<const uchar*>(own.data()) &&
        img.format() == QImage::Format_RGB32 && img.size() == announced) {
        // Decoded in place, upright: only the rows' order is the engine's.
        flipRows(own, img.width(), img.height());
        out.pixels = std::move(own);
        out.width = img.width();
        out.height = img.height();
        return out;
    }
    own = {};
    if (img.hasAlphaChannel()) {
        out.transparent = std::move(img);
        if (onBlack)
            putOnBlack(out);
        return out;
    }
    img.convertTo(QImage::Format_RGB32);
    if (img.isNull() || !toBottomUp(img, out)) {
        out = Decoded{};
        out.error = "not enough memory";
    }
    return out;
}

void PictureDecoder::prepare(const std::string& path, long long maxPixels)
{
    if (m_prepared.valid() && m_preparedPath == path && m_preparedMaxPixels == maxPixels)
        return;
    if (m_prepared.valid())
        m_prepared.wait();
    m_preparedPath = path;
    m_preparedMaxPixels = maxPixels;
    const QString file = QString::fromStdString(path);
    // Only a plain file is opened (see decode); only its header is read here.
    m_preparedSize = QFileInfo(file).isFile() ? QImageReader(file).size() : QSize();
    // A painter needs the application object, all of it: the saver prepares
    // its first picture before that exists, and then paints when it loads.
    const bool onBlack = QCoreApplication::instance() != nullptr;
    m_prepared = std::async(std::launch::async, [p = file, maxPixels, onBlack] {
        return decode(p, maxPixels, onBlack);
    });
}

std::optional<PictureSize> PictureDecoder::load(const std::string& path, long long maxPixels, std::string* error)
{
    Decoded d;
    if (m_prepared.valid() && m_preparedPath == path && m_preparedMaxPixels == maxPixels) {
        d = m_prepared.get();
        m_preparedPath.clear();
        putOnBlack(d);
    } else {
        d = decode(QString::fromStdString(path), maxPixels);
    }
    if (!d.ok()) {
        if (error) *error = d.error;
        return std::nullopt;
    }
    m_picBack = std::move(d);
    return PictureSize{m_picBack.width, m_picBack.height};
}

bool PictureDecoder::scale(int width, int height)
{
    if (!m_picBack.ok())
        return false;
    QImage scaled =
        toTopDown(m_picBack).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    scaled.convertTo(QImage::Format_RGB32);
    Decoded d;
    if (scaled.isNull() || !toBottomUp(scaled, d))
        return false;
    m_picBack = std::move(d);
    return true;
}

bool PictureDecoder::read(Pixel* dst, int width, int height) const
{
    if (!m_picBack.ok())
        return false;
    // Both run bottom row first, in the same pixel layout. The picture's top
    // lies at the buffer's top; what it does not cover reads black.
    const int w = std::min(width, m_picBack.width);
    for (int y = 0; y < height; ++y) {
        Pixel* row = dst + static_cast<std::size_t>(y) * width;
        const int fromTop = height - 1 - y;
        if (fromTop < m_picBack.height && w > 0)
            std::memcpy(row,
                        m_picBack.pixels.data() + static_cast<std::size_t>(m_picBack.height - 1 - fromTop) *
                                                      static_cast<std::size_t>(m_picBack.width),
                        static_cast<std::size_t>(w) * sizeof(Pixel));
        else
            std::fill(row, row + std::max(w, 0), Pixel{});
        if (w < width)
            std::fill(row + std::max(w, 0), row + width, Pixel{});
    }
    return true;
}

bool PictureDecoder::take(std::vector<Pixel>& buffer, int width, int height)
{
    if (!m_picBack.ok() || m_picBack.width != width || m_picBack.height != height)
        return false;
    buffer.swap(m_picBack.pixels);
    m_picBack = Decoded{};
    return true;
}

} // namespace quillmere
