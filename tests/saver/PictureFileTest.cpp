#include "saver/PictureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "base/FitRule.h"
#include "saver/ExifOrientation.h"
#include "saver/PictureTypes.h"
#include "support/JpegHead.h"
#include "support/TempFolder.h"

namespace quillmere {
namespace {

// Decodes from a table by path; scales by picking the nearest pixel.
class FakeCodec : public PictureCodec {
public:
    std::map<std::string, FileKind> kinds;
    std::map<std::string, DecodedPixels> files;
    mutable std::vector<std::pair<int, int>> asked; // what `accept` was asked
    bool scaleFails = false;
    std::optional<std::int64_t> modified;
    mutable int modifiedAsked = 0;

    FileKind fileKind(const std::string& path) const override
    {
        const auto it = kinds.find(path);
        return it == kinds.end() ? FileKind::Plain : it->second;
    }
    DecodedPixels decode(const std::string& path, const DecodeRequest& request) const override
    {
        const auto it = files.find(path);
        if (it == files.end())
            return DecodedPixels{DecodeStatus::NotAPicture, {}, 0, 0, false, {}, 0, 0, {}, {}};
        DecodedPixels d = it->second;
        asked.emplace_back(d.width, d.height);
        if (d.status == DecodeStatus::Ok && !request.accept(d.width, d.height))
            return DecodedPixels{DecodeStatus::TooLarge, {}, 0, 0, false, {}, 0, 0, {}, {}};
        return d;
    }
    std::optional<std::int64_t> modifiedTime(const std::string&) const override
    {
        ++modifiedAsked;
        return modified;
    }
    bool scale(std::vector<Pixel>& pixels, int w, int h, int nw, int nh) const override
    {
        if (scaleFails)
            return false;
        std::vector<Pixel> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                Pixel p = pixels[static_cast<std::size_t>(y * h / nh * w + x * w / nw)];
                p.reserved = 7; // the scaler's fourth byte means nothing
                out[static_cast<std::size_t>(y * nw + x)] = p;
            }
        pixels = std::move(out);
        return true;
    }
};

// Pixel number i of a test picture: blue and green tell it apart.
Pixel numbered(int i, std::uint8_t alpha)
{
    // Blue starts at 20 so that pixel 0 differs from black in it; the formula stays within a byte
    // up to i = 11 (240).
    return Pixel{static_cast<std::uint8_t>(20 * i + 20), static_cast<std::uint8_t>(i), 200, alpha};
}

class PictureFileTest : public ::testing::Test {
protected:
    testsupport::TempFolder dir;
    FakeCodec codec;

    // A file whose bytes the EXIF orientation is read from, decoding to the
    // 3 x 2 picture 0 1 2 / 3 4 5 (top row first).
    std::string picture(const std::string& name, int orientation, std::uint8_t alpha)
    {
        const std::string path = (dir.path / name).string();
        const testsupport::Bytes bytes =
            orientation ? testsupport::jpegWithOrientation(static_cast<unsigned>(orientation), true)
                        : testsupport::Bytes{'B', 'M'};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        DecodedPixels d{DecodeStatus::Ok, {}, 3, 2, alpha == 255, {}, 0, 0, {}, {}};
        for (int i = 0; i < 6; ++i)
            d.pixels.push_back(numbered(i, alpha));
        codec.files[path] = d;
        return path;
    }
};

TEST_F(PictureFileTest, OrientationTransparencyAndRowOrder)
{
    struct Case {
        int orientation; // 0: no EXIF at all
        std::uint8_t alpha;
        int width, height;
        std::vector<int> bottomUp; // the picture's pixel numbers, bottom row first
    };
    // For orientation 6 the source 0 1 2 / 3 4 5 becomes 3 0 / 4 1 / 5 2; written from the bottom
    // row up that is 5 2 4 1 3 0.
    const Case cases[] = {
        {0, 255, 3, 2, {3, 4, 5, 0, 1, 2}},
        {1, 128, 3, 2, {3, 4, 5, 0, 1, 2}},
        {3, 255, 3, 2, {2, 1, 0, 5, 4, 3}},
        {6, 255, 2, 3, {5, 2, 4, 1, 3, 0}},
        {8, 0, 2, 3, {0, 3, 1, 4, 2, 5}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation) + " alpha " + std::to_string(c.alpha));
        const Picture p = readPictureFile(codec, picture(std::to_string(n++) + ".jpg", c.orientation, c.alpha), 100);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        ASSERT_EQ(p.pixels.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            // Over black: each colour times alpha / 255, rounded; then opaque.
            const Pixel straight = numbered(c.bottomUp[i], 255);
            // Adding 127 rounds to the nearest whole number: a green of 1 at alpha 128 gives (128
            // + 127) / 255 = 1, where plain division would give 0. Alpha 255 leaves a colour
            // unchanged and alpha 0 gives black.
            auto on = [&](std::uint8_t v) { return static_cast<std::uint8_t>((v * c.alpha + 127) / 255); };
            EXPECT_EQ(p.pixels[i], (Pixel{on(straight.blue), on(straight.green), on(straight.red), 255})) << i;
        }
    }
}

TEST_F(PictureFileTest, TheDayTakenComesFromTheFilesExifElseItsTime)
{
    auto file = [&](const std::string& name, const testsupport::Bytes& bytes) {
        const std::string path = (dir.path / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        DecodedPixels d{DecodeStatus::Ok, {}, 3, 2, true, {}, 0, 0, {}, {}};
        d.pixels.assign(6, numbered(0, 255));
        codec.files[path] = d;
        return path;
    };
    codec.modified = 1'600'000'000;
    const CalendarDate july14{2019, 7, 14, 7};
    const testsupport::Bytes tiff = testsupport::tiffWithDate("2019:07:14 09:00:00", true);
    Picture p = readPictureFile(codec, file("a.jpg", testsupport::jpegWithExif(tiff)), 100);
    EXPECT_EQ(p.taken, (PhotoDate{july14, std::nullopt}));
    // A HEIF file's EXIF item far past the first bytes read is read where it lies.
    p = readPictureFile(codec, file("far.heic", testsupport::heifWithExif(tiff, 600 * 1024)), 100);
    EXPECT_EQ(p.taken, (PhotoDate{july14, std::nullopt}));
    EXPECT_EQ(codec.modifiedAsked, 0);
    // Without a date in the file, the file's time.
    p = readPictureFile(codec, file("b.jpg", testsupport::jpegWithOrientation(6, true)), 100);
    EXPECT_EQ(p.taken, (PhotoDate{std::nullopt, 1'600'000'000}));
    codec.modified.reset();
    p = readPictureFile(codec, file("c.jpg", testsupport::tiffWithDate("2019:07:14", true)), 100);
    EXPECT_EQ(p.taken, PhotoDate{});
    // A picture that cannot be shown has no day to read.
    codec.modifiedAsked = 0;
    EXPECT_FALSE(readPictureFile(codec, (dir.path / "missing.jpg").string(), 100).ok());
    EXPECT_EQ(codec.modifiedAsked, 0);
}

TEST(ExifDateInRealFiles, AsEncodersWriteTheBlock)
{
    for (const char* ext : {"jpg", "png", "webp"}) {
        std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/exif/taken-2019-07-14." + ext, std::ios::binary);
        const testsupport::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << ext;
        EXPECT_EQ(exifDateTaken(findExif(bytes).inHead), (CalendarDate{2019, 7, 14, 7})) << ext;
    }
}

TEST_F(PictureFileTest, FittingKeepsTheRowsAndTheUprightPicture)
{
    // Turned upright (orientation 6) the picture is 2 x 3; fitted to a 1 x 2
    // screen it is 1 x 2 (scaled after the turn), bottom row still first.
    const std::string turned = picture("turned.jpg", 6, 255);
    // The width is the tighter side, with a factor of 1/2. The height of 3 becomes 1.5, and a half
    // goes to the even side, 2.
    Picture p = readPictureFile(codec, turned, 100, FitRule{true, false, 1, 2});
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.width, 1);
    ASSERT_EQ(p.height, 2);
    // The fake scaler keeps rows 0 and 1 of the three it is given. Getting 5 and 4 shows that it
    // was given the bottom row first; given the top row first, the result would be 4 and 3.
    EXPECT_EQ(p.pixels[0], numbered(5, 255)); // the upright picture's bottom-left
    EXPECT_EQ(p.pixels[1], numbered(4, 255));
    // Enlarged on a 4 x 6 screen: 4 x 6, every pixel opaque again.
    p = readPictureFile(codec, turned, 100, FitRule{false, true, 4, 6});
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 6);
    EXPECT_EQ(p.pixels[0], numbered(5, 255));
    // Index 23 is the last of 4 x 6 = 24 pixels, the right end of the top row.
    EXPECT_EQ(p.pixels[23], numbered(0, 255)); // the upright picture's top-right

    // A failed scaling must fail the whole read. The flag stays set for the last check, which
    // passes only if a 2 x 3 picture on a 2 x 3 screen never depends on the scaler.
    codec.scaleFails = true;
    p = readPictureFile(codec, turned, 100, FitRule{true, false, 1, 2});
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error, "not enough memory to fit it to the screen");
    EXPECT_TRUE(readPictureFile(codec, turned, 100, FitRule{true, false, 2, 3}).ok()) << "a picture that fits is not scaled";
}

TEST_F(PictureFileTest, TheFillIsMadeWithTheFittedPictureOnlyWhenAskedFor)
{
    const std::string path = picture("fill.bmp", 0, 255);
    FitRule rule{false, false, 8, 6, true};
    Picture p = readPictureFile(codec, path, 100, rule);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.fill.width, 8);
    EXPECT_EQ(p.fill.height, 6);
    // Fitted again for another screen, the fill follows it.
    rule.screenW = 4;
    rule.screenH = 4;
    ASSERT_TRUE(fitPicture(codec, p, rule));
    EXPECT_EQ(p.fill.width, 4);
    // Off, or a picture that covers its screen: none.
    EXPECT_TRUE(readPictureFile(codec, path, 100, FitRule{false, false, 8, 6}).fill.empty());
    EXPECT_TRUE(readPictureFile(codec, path, 100, FitRule{false, false, 3, 2, true}).fill.empty());
    EXPECT_TRUE(readPictureFile(codec, path, 100, FitRule{false, true, 9, 6, true}).fill.empty())
        << "enlarged to cover a screen of its own shape";
    // PicBack hands it over once.
    PicBack back;
    ASSERT_TRUE(back.load(readPictureFile(codec, path, 100, FitRule{false, false, 8, 6, true}), nullptr));
    EXPECT_EQ(back.takeFill().width, 8);
    EXPECT_TRUE(back.takeFill().empty());
}

TEST_F(PictureFileTest, FailuresSayWhyInTheUsersWords)
{
    const std::string big = picture("big.jpg", 0, 255);
    codec.kinds["/gone.jpg"] = FileKind::Missing;
    codec.kinds["/dev/fifo.jpg"] = FileKind::Other;
    codec.files["/damaged.jpg"] = DecodedPixels{DecodeStatus::Damaged, {}, 0, 0, false, {}, 0, 0, {}, {}};
    codec.files["/odd.jpg"] = DecodedPixels{DecodeStatus::Failed, {}, 0, 0, false, "Access is denied.", 0, 0, {}, {}};
    codec.files["/short.jpg"] = DecodedPixels{DecodeStatus::Ok, {Pixel{}}, 3, 2, true, {}, 0, 0, {}, {}};
    const std::pair<std::string, std::string> cases[] = {
        {"/gone.jpg", "no such file"},
        {"/dev/fifo.jpg", "not a plain file"},
        {"/text.jpg", "not a picture format that can be read"},
        {"/damaged.jpg", "the picture's data is damaged"},
        {"/odd.jpg", "Access is denied."},
        {"/short.jpg", "the picture has no pixels"},
    };
    for (const auto& [path, why] : cases) {
        const Picture p = readPictureFile(codec, path, 100);
        EXPECT_FALSE(p.ok()) << path;
        EXPECT_EQ(p.error, why) << path;
    }
    // Above the limit: refused when the decoder asks, before any pixel.
    codec.asked.clear();
    EXPECT_EQ(readPictureFile(codec, big, 5).error, "the picture is too large");
    EXPECT_EQ(codec.asked, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_TRUE(readPictureFile(codec, big, 6).ok());
}

TEST_F(PictureFileTest, PicBackIsReadIntoAnyBufferOrHandedOverWhole)
{
    PicBack back;
    // With nothing held, read has to refuse before it touches the buffer, which is null here.
    EXPECT_FALSE(back.read(nullptr, 0, 0));
    back.hold(readPictureFile(codec, picture("p.bmp", 0, 255), 100));
    // A larger buffer: the picture at its top-left, black elsewhere.
    std::vector<Pixel> px(4 * 3, Pixel{1, 1, 1, 1});
    ASSERT_TRUE(back.read(px.data(), 4, 3));
    // The buffer's rows also start at the bottom, 4 pixels each. A picture 2 high at the top of 3
    // rows covers rows 1 and 2, so its bottom row starts at index 4 and its top-right pixel is at
    // 2 * 4 + 2. The buffer was filled with ones, so black here means that read wrote it.
    EXPECT_EQ(px[0], Pixel{});                // bottom row: not covered
    EXPECT_EQ(px[4], numbered(3, 255));       // the picture's bottom row
    EXPECT_EQ(px[8 + 2], numbered(2, 255));   // its top-right
    EXPECT_EQ(px[8 + 3], Pixel{});            // beside it
    std::vector<Pixel> taken;
    // Unlike read, take wants the exact size. A refusal must leave the picture held, or the next
    // call would have nothing to hand over.
    EXPECT_FALSE(back.take(taken, 3, 1));
    ASSERT_TRUE(back.take(taken, 3, 2));
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_TRUE(back.empty());
}

TEST_F(PictureFileTest, ALoadHoldsWhatWasReadAndKeepsItWhenTheNextFails)
{
    PicBack back;
    std::string error;
    const auto size = back.load(readPictureFile(codec, picture("p.bmp", 0, 255), 100), &error);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
    const Picture failed = readPictureFile(codec, "missing.bmp", 100);
    ASSERT_FALSE(failed.ok());
    // A failed Picture gives no size and passes its own error on. The width of 3 below is still
    // that of p.bmp, so the old picture must not be dropped before the new one is known to be
    // good.
    EXPECT_FALSE(back.load(failed, &error));
    EXPECT_EQ(error, failed.error);
    EXPECT_EQ(back.width(), 3);
    EXPECT_FALSE(back.empty());
}

TEST(DecodeRequest, TheDivisorIsTheLargestWhosePictureIsStillAtLeastTheShownSize)
{
    static constexpr int jpeg[] = {2, 4, 8};
    struct Case {
        FitRule fit;
        int orientation, width, height, divisor;
    };
    const Case cases[] = {
        {{true, false, 1920, 1080}, 1, 8000, 6000, 4}, // shown 1440 x 1080: 2000 x 1500 is enough, 1000 x 750 not
        {{true, false, 1920, 1080}, 1, 1920, 1080, 1}, // fits as it is
        {{true, false, 1920, 1080}, 1, 3840, 2160, 2}, // exactly twice the screen
        {{true, false, 1920, 1080}, 1, 3839, 2160, 1}, // rounded down, half is a pixel short
        {{true, false, 100, 100}, 1, 10000, 10, 8},    // a strip: 100 x 1 from 1250 x 1
        {{false, true, 1920, 1080}, 1, 8000, 6000, 1}, // only small pictures are fitted
        {{}, 1, 8000, 6000, 1},                        // no fit, no screen
        // Turned on its side the upright picture is 6000 x 8000, shown 810 x
        // 1080: as stored that is 1080 x 810, and 1/4 (2000 x 1500) is still
        // enough, 1/8 not.
        {{true, false, 1920, 1080}, 6, 8000, 6000, 4},
        {{true, false, 1920, 1080}, 8, 16000, 1200, 8}, // upright 1200 x 16000, shown 81 x 1080
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " o" + std::to_string(c.orientation));
        EXPECT_EQ(DecodeRequest(1LL << 40, c.fit, c.orientation).divisor(c.width, c.height, jpeg), c.divisor);
    }
    EXPECT_EQ(DecodeRequest(1LL << 40, FitRule{true, false, 10, 10}).divisor(1000, 1000, {}), 1) << "no scales offered";
}

TEST_F(PictureFileTest, APictureDecodedSmallerIsShownAtTheSizeItsFileWouldHaveHad)
{
    // A decoder that decoded a 9 x 6 file at a third (3 x 2): fitted to a
    // 6 x 6 screen it is 6 x 4, as the whole file would have been.
    const std::string path = picture("third.jpg", 0, 255);
    codec.files[path].fileWidth = 9;
    codec.files[path].fileHeight = 6;
    const Picture p = readPictureFile(codec, path, 100, FitRule{true, false, 6, 6});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.width, 6);
    EXPECT_EQ(p.height, 4);
}

TEST(PictureFileTypes, TheDialogsChoicesAreWhatTheDecodersReportInOneForm)
{
    // Reports as systems give them: Qt's format names, WIC's ".ext" lists,
    // in any case, twice, and some that are no ending at all.
    const std::vector<std::string> reported{"jpeg", ".JPG", "png", "*.webp", "heic", "jpg", "",      "*",
                                            "a;b",  "x y",  ".",   "TIFF",   "tif",  "avif", "ico"};
    const PictureTypes types(reported);
    EXPECT_EQ(types.patterns(), (std::vector<std::string>{"*.avif", "*.heic", "*.ico", "*.jpeg", "*.jpg", "*.png",
                                                          "*.tif", "*.tiff", "*.webp"}));
    const auto filter = types.fileFilter();
    ASSERT_EQ(filter.size(), 2u);
    EXPECT_EQ(filter[0].description, "Pictures (*.avif;*.heic;*.ico;*.jpeg;*.jpg;*.png;*.tif;*.tiff;*.webp )");
    EXPECT_EQ(filter[0].patterns, types.patterns());
    EXPECT_EQ(filter[1].description, " All (*.*)");
    EXPECT_EQ(filter[1].patterns, (std::vector<std::string>{"*.*", "*"}));
    // The same rule picks up a folder's files.
    EXPECT_TRUE(types.matches("Beach.HEIC"));
    EXPECT_TRUE(types.matches("a.b.webp"));
    EXPECT_FALSE(types.matches("heic"));
    EXPECT_FALSE(types.matches("notes.txt"));
    EXPECT_FALSE(types.matches("photo.heic.txt"));
    EXPECT_TRUE(PictureTypes(std::vector<std::string>{}).patterns().empty());
}

} // namespace
} // namespace quillmere
