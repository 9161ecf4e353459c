// The saver starts decoding its first picture before Qt's application
// object exists, into an image made resident beforehand, and takes it once
// the object does: it must get the pixels of a plain read made with the
// application, for every path the decoder takes (a JPEG, a transparent
// picture, one turned by EXIF).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PictureDecoder.h"

namespace quillmere {
namespace {

// A small picture with detail in every pixel, so a lost or moved row shows.
QImage pattern(QImage::Format format)
{
    QImage img(37, 23, format);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba((x * 7) & 0xff, (y * 11) & 0xff, (x * y) & 0xff, (x + y) % 3 ? 0xff : 0x40));
    return img;
}

// `jpeg` with an EXIF block whose orientation is 6 (turned a quarter).
QByteArray withOrientation6(const QByteArray& jpeg)
{
    static const char app1[] = "\xff\xe1\x00\x22"
                               "Exif\0\0"
                               "II\x2a\x00\x08\x00\x00\x00"
                               "\x01\x00"
                               "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                               "\x00\x00\x00\x00";
    return jpeg.left(2) + QByteArray(app1, sizeof app1 - 1) + jpeg.mid(2);
}

TEST(EarlyDecode, PicturesDecodedBeforeTheApplicationMatchThoseDecodedWithIt)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("clear.png");
    const QString jpg = dir.filePath("photo.jpg");
    const QString turned = dir.filePath("turned.jpg");
    ASSERT_TRUE(pattern(QImage::Format_ARGB32).save(png));
    ASSERT_TRUE(pattern(QImage::Format_RGB32).save(jpg, "JPEG", 90));
    QFile in(jpg);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(turned);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(withOrientation6(in.readAll()));
    out.close();

    // As the saver does it: prepared, on a worker, before the application
    // object exists, and taken once it does.
    const std::vector<QString> files = {png, jpg, turned};
    std::vector<PictureDecoder> decoders(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        decoders[i].prepare(files[i].toStdString(), 1 << 20);

    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::vector<QImage> early;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        std::string error;
        const auto size = decoders[i].load(files[i].toStdString(), 1 << 20, FitRule{}, &error);
        ASSERT_TRUE(size) << error;
        std::vector<Pixel> pixels(static_cast<std::size_t>(size->width) * size->height);
        ASSERT_TRUE(decoders[i].picBack().read(pixels.data(), size->width, size->height));
        early.push_back(
            QImage(reinterpret_cast<const uchar*>(pixels.data()), size->width, size->height, QImage::Format_RGB32)
                .copy());

        // Read plainly, with the application there, and put on black.
        QImageReader reader(files[i]);
        reader.setAutoTransform(true);
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull());
        QImage expected(read.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter(&expected).drawImage(0, 0, read);
        // The buffer's rows run bottom-up. Qt's painter rounds its blend its
        // own way: a colour may be one off.
        const QImage want = expected.mirrored(false, true);
        ASSERT_EQ(early[i].size(), want.size());
        int worst = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = early[i].pixel(x, y), b = want.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1);
    }
    EXPECT_EQ(early[2].size(), QSize(23, 37)) << "the EXIF turn was not applied";

    // Prepared before the screen and settings were known, then wanted
    // fitted (named again with the fit, or only loaded with it): the early
    // read is fitted, after its turn, not read again. A read prepared
    // fitted one way and loaded another is read again.
    const FitRule onScreen{false, true, 74, 200};
    for (const FitRule& named : {onScreen, FitRule{}, FitRule{true, true, 10, 10}}) {
        PictureDecoder d;
        d.prepare(turned.toStdString(), 1 << 20);
        d.prepare(turned.toStdString(), 1 << 20, named);
        std::string error;
        const auto size = d.load(turned.toStdString(), 1 << 20, onScreen, &error);
        ASSERT_TRUE(size) << error;
        EXPECT_EQ(size->width, 74);
        EXPECT_EQ(size->height, 119);
        EXPECT_EQ(d.picBack().width(), 74);
    }
}

// A photo far larger than any screen, named before the screen is known,
// waits for its fit and is decoded at the size it is shown: what the saver
// asks for next to it (the heap kept warm for its buffers) is that size too.
// Named and never wanted, it does not hold its decoder's end up.
TEST(EarlyDecode, ABigPhotoNamedBeforeTheScreenIsKnownIsDecodedAtItsShownSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string big = dir.filePath("big.jpg").toStdString();
    {
        QImage img(4200, 4200, QImage::Format_RGB32);
        img.fill(qRgb(200, 40, 40));
        ASSERT_TRUE(img.save(QString::fromStdString(big), "JPEG", 80));
    }
    constexpr long long kMax = 1LL << 28;
    const FitRule fit{true, false, 420, 300};
    {
        PictureDecoder d;
        d.prepare(big, kMax);
        d.prepare(big, kMax, fit);
        EXPECT_EQ(d.preparedSize(), QSize(300, 300));
        std::string error;
        const auto size = d.load(big, kMax, fit, &error);
        ASSERT_TRUE(size) << error;
        EXPECT_EQ(size->width, 300);
        EXPECT_EQ(size->height, 300);
    }
    {
        PictureDecoder d;
        d.prepare(big, kMax);
        std::string error;
        const auto size = d.load(big, kMax, fit, &error);
        ASSERT_TRUE(size) << error;
        EXPECT_EQ(size->width, 300);
    }
    PictureDecoder unwanted;
    unwanted.prepare(big, kMax);
}

} // namespace
} // namespace quillmere
