/*
 * Decodes the first frame of a JPEG XL file by answering libjxl's events in a loop until one of
 * them returns. The basic info sets w and h, puts them to the request and raises the memory
 * budget; the colour event decides whether iccProfile is filled; the buffer event allocates rgba;
 * the full image is copied from there into out. Budget is shared with the two allocation
 * callbacks, and its refused flag later tells a lack of memory from damaged data. A failure
 * replaces out as a whole, so no half-filled result or profile gets through.
 */
#include "JxlDecoder.h"

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace quillmere::jxl {

namespace {

// libjxl's own limit: what one decoder may hold at once. Until the header
// is read, room for headers; then room for the picture it announces, in the
// decoder's floating-point planes, and no more, whatever the data claims.
struct Budget {
    // Counts the block headers as well and never exceeds limit, so limit - used cannot wrap.
    std::size_t used = 0;
    std::size_t limit = std::size_t{64} << 20;
    // Stays set once an allocation has been refused.
    bool refused = false;
};

// Room in front of each block for its size. Using the strictest alignment keeps the address handed
// out as well aligned as malloc's own.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kBytesPerPixel = 40;

void* budgetAlloc(void* opaque, std::size_t size)
{
    auto* budget = static_cast<Budget*>(opaque);
    // Compares in two steps because size + kHeader could overflow for a huge size.
    if (size > budget->limit - budget->used || budget->limit - budget->used - size < kHeader) {
        budget->refused = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) {
        budget->refused = true;
        return nullptr;
    }
    // The total is kept in the block itself, since budgetFree gets only the address and has to
    // give back exactly what was taken.
    budget->used += size + kHeader;
    *reinterpret_cast<std::size_t*>(block) = size + kHeader;
    return block + kHeader;
}

void budgetFree(void* opaque, void* address)
{
    if (!address)
        return;
    auto* block = static_cast<unsigned char*>(address) - kHeader;
    static_cast<Budget*>(opaque)->used -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

DecodedPixels failure(DecodeStatus status)
{
    DecodedPixels d;
    d.status = status;
    return d;
}

// The rendering intent is not compared, as it does not change what the pixel values mean.
bool isSrgb(const JxlColorEncoding& c)
{
    return c.color_space == JXL_COLOR_SPACE_RGB && c.white_point == JXL_WHITE_POINT_D65 &&
           c.primaries == JXL_PRIMARIES_SRGB && c.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

} // namespace

// A head too short to tell counts as no.
bool looksLikeJxl(std::span<const std::uint8_t> head)
{
    const JxlSignature s = JxlSignatureCheck(head.data(), head.size());
    return s == JXL_SIG_CODESTREAM || s == JXL_SIG_CONTAINER;
}

DecodedPixels decode(std::span<const std::uint8_t> bytes, const DecodeRequest& request)
{
    DecodedPixels out;
    // Declared before the decoder so that it outlives it: destroying the decoder still calls
    // budgetFree.
    Budget budget;
    const JxlMemoryManager memory{&budget, budgetAlloc, budgetFree};
    const std::unique_ptr<JxlDecoder, void (*)(JxlDecoder*)> dec(JxlDecoderCreate(&memory), JxlDecoderDestroy);
    if (!dec) {
        out = failure(DecodeStatus::OutOfMemory);
        return out;
    }
    const std::unique_ptr<void, void (*)(void*)> runner(JxlResizableParallelRunnerCreate(nullptr),
                                                       JxlResizableParallelRunnerDestroy);
    // Without a runner libjxl decodes on the calling thread, so failing to get one is no error.
    if (runner)
        JxlDecoderSetParallelRunner(dec.get(), JxlResizableParallelRunner, runner.get());
    if (JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) !=
            JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(dec.get(), bytes.data(), bytes.size()) != JXL_DEC_SUCCESS) {
        out = failure(DecodeStatus::Failed);
        return out;
    }
    // Says that no more input will come, so that libjxl can tell a finished file from one cut
    // short.
    JxlDecoderCloseInput(dec.get());

    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlBasicInfo info{};
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(dec.get());
        switch (status) {
        case JXL_DEC_BASIC_INFO: {
            // The limit makes both sides fit an int, whichever way round they are used.
            if (JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS ||
                info.xsize > 0x7FFFFFFFu || info.ysize > 0x7FFFFFFFu) {
                out = failure(DecodeStatus::Damaged);
                return out;
            }
            // The pixels come out turned as the file says: orientations 5 to 8
            // swap the sides.
            const bool turned = info.orientation >= JXL_ORIENT_TRANSPOSE;
            w = static_cast<int>(turned ? info.ysize : info.xsize);
            h = static_cast<int>(turned ? info.xsize : info.ysize);
            // Asked before the budget grows and before any pixel buffer exists, so a refused size
            // costs only the headers.
            if (!request.accept(w, h)) {
                out = failure(DecodeStatus::TooLarge);
                return out;
            }
            // A picture of 1000 x 1000 adds 40,000,000 bytes to the 64 MiB allowed for headers.
            budget.limit += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kBytesPerPixel;
            if (runner)
                JxlResizableParallelRunnerSetThreads(runner.get(),
                                                     JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            break;
        }
        case JXL_DEC_COLOR_ENCODING: {
            // Pixels coded in the decoder's own space come out as sRGB; those
            // kept in the file's space come with its profile.
            JxlColorEncoding srgb{};
            srgb.color_space = info.num_color_channels == 1 ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
            srgb.white_point = JXL_WHITE_POINT_D65;
            srgb.primaries = JXL_PRIMARIES_SRGB;
            srgb.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
            srgb.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
            // The wish may not be granted, so its result is not looked at; the query for the
            // target data below tells which space the pixels really get.
            JxlDecoderSetPreferredColorProfile(dec.get(), &srgb);
            JxlColorEncoding data{};
            const bool encoded = JxlDecoderGetColorAsEncodedProfile(dec.get(), nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                                                    &data) == JXL_DEC_SUCCESS;
            // Leaves iccProfile empty. For grey pixels a profile would be of no use to
            // convertToSrgb, which turns down all but RGB ones.
            if (encoded && (isSrgb(data) || data.color_space == JXL_COLOR_SPACE_GRAY))
                break;
            std::size_t size = 0;
            // A profile that is missing, of 16 MiB or more, or unreadable does not stop the
            // decoding; the pixels then come without one.
            if (JxlDecoderGetICCProfileSize(dec.get(), nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) ==
                    JXL_DEC_SUCCESS &&
                size > 0 && size < (std::size_t{1} << 24)) {
                out.iccProfile.resize(size);
                if (JxlDecoderGetColorAsICCProfile(dec.get(), nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                                   out.iccProfile.data(), size) != JXL_DEC_SUCCESS)
                    out.iccProfile.clear();
            }
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            std::size_t size = 0;
            // The size has to be exactly four bytes a pixel, 480,000 for 400 x 300, because the
            // copying loop below steps through rgba on the strength of w and h alone.
            if (JxlDecoderImageOutBufferSize(dec.get(), &format, &size) != JXL_DEC_SUCCESS ||
                size != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
                out = failure(DecodeStatus::Damaged);
                return out;
            }
            try {
                rgba.resize(size);
            } catch (const std::bad_alloc&) {
                out = failure(DecodeStatus::OutOfMemory);
                return out;
            }
            if (JxlDecoderSetImageOutBuffer(dec.get(), &format, rgba.data(), rgba.size()) != JXL_DEC_SUCCESS) {
                out = failure(DecodeStatus::Failed);
                return out;
            }
            break;
        }
        case JXL_DEC_FULL_IMAGE:
        case JXL_DEC_SUCCESS: {
            // The first frame is the picture; an animation stops there.
            if (rgba.empty()) {
                out = failure(DecodeStatus::Damaged);
                return out;
            }
            // Filled in place, because out may already hold the profile from the colour event.
            DecodedPixels& d = out;
            try {
                d.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            } catch (const std::bad_alloc&) {
                out = failure(DecodeStatus::OutOfMemory);
                return out;
            }
            bool opaque = true;
            const std::uint8_t* src = rgba.data();
            for (Pixel& p : d.pixels) {
                // libjxl delivers red first, Pixel takes blue first: 10, 20, 30, 255 becomes
                // Pixel{30, 20, 10, 255}. That is the order convertToSrgb names to lcms2.
                p = Pixel{src[2], src[1], src[0], src[3]};
                opaque = opaque && src[3] == 255;
                src += 4;
            }
            d.status = DecodeStatus::Ok;
            d.width = w;
            d.height = h;
            d.opaque = opaque;
            return out;
        }
        case JXL_DEC_NEED_MORE_INPUT:
            // All of the file was given: it ends early.
            out = failure(DecodeStatus::Damaged);
            return out;
        case JXL_DEC_ERROR:
            // libjxl reports a refused allocation as a plain error, so the flag is what tells the
            // two apart.
            out = failure(budget.refused ? DecodeStatus::OutOfMemory : DecodeStatus::Damaged);
            return out;
        // Other events need no answer; the next round carries on.
        default: break;
        }
    }
}

} // namespace quillmere::jxl
