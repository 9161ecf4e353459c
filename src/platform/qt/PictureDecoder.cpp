#include "PictureDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "platform/posix/Prefault.h"

namespace quillmere {

void PictureDecoder::putOnBlack(Decoded& d)
{
    if (d.image.isNull() || !d.image.hasAlphaChannel())
        return;
    QImage back(d.image.size(), QImage::Format_RGB32);
    if (back.isNull()) {
        d.image = QImage();
        d.error = "not enough memory";
        return;
    }
    back.fill(Qt::black);
    QPainter p(&back);
    p.drawImage(0, 0, d.image);
    p.end();
    d.image = std::move(back);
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
    QImage img;
    // A picture that decodes to the format PicBack holds (a colour JPEG) is
    // read into an image made resident in one call: written row by row, its
    // fresh pages would fault in one at a time, a good part of the decode.
    if (announced.isValid() && reader.imageFormat() == QImage::Format_RGB32) {
        img = QImage(announced, QImage::Format_RGB32);
        if (!img.isNull())
            prefaultForWriting(img.bits(), static_cast<std::size_t>(img.sizeInBytes()));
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
    if (img.hasAlphaChannel()) {
        // Put on black by the caller when painting cannot be done here.
        out.image = std::move(img);
        if (onBlack)
            putOnBlack(out);
    } else {
        img.convertTo(QImage::Format_RGB32);
        if (img.isNull()) {
            out.error = "not enough memory";
            return out;
        }
        out.image = std::move(img);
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
    if (d.image.isNull()) {
        if (error) *error = d.error;
        return std::nullopt;
    }
    m_picBack = std::move(d.image);
    return PictureSize{m_picBack.width(), m_picBack.height()};
}

bool PictureDecoder::scale(int width, int height)
{
    QImage scaled = m_picBack.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    scaled.convertTo(QImage::Format_RGB32);
    m_picBack = std::move(scaled);
    return !m_picBack.isNull();
}

bool PictureDecoder::read(Pixel* dst, int width, int height) const
{
    if (m_picBack.isNull())
        return false;
    // PicBack is top row first; the buffer is bottom row first. RGB32 in
    // memory is blue, green, red, 0xff: the buffer's own pixel layout.
    const int w = std::min(width, m_picBack.width());
    for (int y = 0; y < height; ++y) {
        Pixel* row = dst + static_cast<std::size_t>(y) * width;
        const int srcY = height - 1 - y;
        if (srcY < m_picBack.height() && w > 0)
            std::memcpy(row, m_picBack.constScanLine(srcY), static_cast<std::size_t>(w) * 4);
        if (w < width)
            std::fill(row + w, row + width, Pixel{});
    }
    return true;
}

} // namespace quillmere
