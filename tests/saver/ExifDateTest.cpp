#include "saver/ExifOrientation.h"
#include "support/JpegHead.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

using namespace testsupport;

// The date as the reader finds it in a whole file.
std::optional<CalendarDate> dateIn(const Bytes& file)
{
    return exifDateTaken(findExif(file).inHead);
}

TEST(ExifDate, FoundInEveryContainerInEitherByteOrder)
{
    const CalendarDate july14{2019, 7, 14, 7};
    const std::vector<std::pair<std::string, std::function<Bytes(const Bytes&)>>> containers = {
        {"JPEG", jpegWithExif}, {"PNG", pngWithExif}, {"WebP", webpWithExif},
        {"HEIF", [](const Bytes& t) { return heifWithExif(t); }}};
    for (const auto& [name, make] : containers) {
        for (bool little : {true, false})
            EXPECT_EQ(dateIn(make(tiffWithDate("2019:07:14 10:30:00", little))), july14) << name << little;
    }
    // The orientation beside it is still read.
    EXPECT_EQ(jpegExifOrientation(jpegWithExif(tiffWithDate("2019:07:14 10:30:00", true))), 1);
}

TEST(ExifDate, AHeifItemBeyondTheHeadIsPlacedForAFurtherRead)
{
    // The picture's data before the EXIF item outgrows what was read first.
    const Bytes file = heifWithExif(tiffWithDate("2020:02:29 00:00:00", false), 300);
    const Bytes head(file.begin(), file.begin() + 200);
    const ExifPlace place = findExif(head);
    ASSERT_TRUE(place.inHead.empty());
    ASSERT_GT(place.length, 0u);
    ASSERT_LE(place.offset + place.length, file.size());
    const Bytes item(file.begin() + static_cast<std::ptrdiff_t>(place.offset),
                     file.begin() + static_cast<std::ptrdiff_t>(place.offset + place.length));
    EXPECT_EQ(exifDateTaken(heifExifTiff(item)), (CalendarDate{2020, 2, 29, 6}));
}

TEST(ExifDate, WhatIsNoRealDayGivesNone)
{
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"unknown, as cameras write it", tiffWithDate("0000:00:00 00:00:00", true)},
        {"blanks", tiffWithDate("                   ", true)},
        {"month 13", tiffWithDate("2019:13:01 00:00:00", true)},
        {"29 February of a common year", tiffWithDate("2019:02:29 00:00:00", true)},
        {"31 April", tiffWithDate("2019:04:31 00:00:00", true)},
        {"dashes", tiffWithDate("2019-07-14 10:30:00", true)},
        {"a sign in the year", tiffWithDate("+019:07:14 10:30:00", true)},
        {"too short", tiffWithDate("2019:07", true)},
        // The count is the file's word, never trusted for how much to read.
        {"a count far past the end", tiffWithDate("2019:07:14 10:30:00", true, 0xFFFFFFF0u)},
        {"a count longer than a date", tiffWithDate("2019:07:14 10:30:00", true, 4000)},
        {"the text's offset past the end", tiffWithDate("2019:07:14 10:30:00", false, {}, 0xFFFFFFF0u)},
        {"no TIFF at all", Bytes{'E', 'x', 'i', 'f'}},
    };
    for (const auto& [name, tiff] : cases)
        EXPECT_FALSE(exifDateTaken(tiff)) << name;
    EXPECT_FALSE(dateIn(jpegWithOrientation(6, true))) << "EXIF without the date";
    EXPECT_FALSE(dateIn(Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "a BMP";
}

TEST(ExifDate, EveryTruncationOfEveryContainerIsSafe)
{
    // Each prefix, as a short read gives it: the date only once it is all
    // there, and never a read past the end (the sanitizers watch).
    const Bytes tiff = tiffWithDate("2019:07:14 10:30:00", true);
    for (const Bytes& full : {jpegWithExif(tiff), pngWithExif(tiff), webpWithExif(tiff), heifWithExif(tiff)}) {
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            const ExifPlace place = findExif(cut);
            const std::optional<CalendarDate> d = exifDateTaken(place.inHead);
            EXPECT_TRUE(!d || d->day == 14) << n;
        }
    }
}

} // namespace
} // namespace quillmere
