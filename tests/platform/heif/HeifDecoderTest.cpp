// The sizes a HEIF file's coded pictures really have, read before libheif
// decodes them, and what the decoder makes of a file that claims less.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HeifDecoder.h"
#include "HeifItems.h"

namespace quillmere::heif {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& name)
{
    std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string sizesOf(const std::vector<std::uint8_t>& file)
{
    const auto sizes = codedSizes(file);
    if (!sizes)
        return "refused";
    std::string text;
    for (const CodedSize& s : *sizes)
        text += (text.empty() ? "" : " ") + std::to_string(s.width) + "x" + std::to_string(s.height);
    return text;
}

TEST(HeifItems, CodedSizesOfEachItem)
{
    const struct {
        const char* file;
        const char* sizes;
    } cases[] = {
        // A grid of one 64 x 64 HEVC tile (its parameter set's coded size)
        // on a 4 x 2 canvas.
        {"formats/sample.heic", "64x64 4x2"},
        {"heic/turned-irot.heic", "80x64 80x40"},
        // AV1: the sequence header in the item's data.
        {"formats/sample.avif", "4x2"},
        {"heic/hostile/grid-larger-than-claimed.heic", "64x64 14080x19456"},
        {"heic/hostile/grid-past-idat.heic", "refused"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> file = bytesOf(c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        EXPECT_EQ(sizesOf(file), c.sizes) << c.file;
    }
}

TEST(HeifItems, DamagedBoxesNeverReadOutside)
{
    // Every cut of a real file, and every byte of it set to 0xFF in turn:
    // the reader stays inside the bytes (the sanitizers see to that).
    const std::vector<std::uint8_t> file = bytesOf("formats/sample.heic");
    for (std::size_t n = 0; n <= file.size(); ++n)
        (void)codedSizes(std::span(file).first(n));
    for (std::size_t i = 0; i < file.size(); ++i) {
        std::vector<std::uint8_t> changed = file;
        changed[i] = 0xFF;
        (void)codedSizes(changed);
    }
}

TEST(HeifDecoder, RefusesWhatItsCodedPicturesMakeTooLarge)
{
    const DecodeRequest request(1 << 20);
    const struct {
        const char* file;
        DecodeStatus status;
    } cases[] = {
        {"formats/sample.heic", DecodeStatus::Ok},
        {"heic/hostile/grid-larger-than-claimed.heic", DecodeStatus::TooLarge},
        {"heic/hostile/grid-past-idat.heic", DecodeStatus::Damaged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(bytesOf(c.file), request).status, c.status) << c.file;
}

} // namespace
} // namespace quillmere::heif
