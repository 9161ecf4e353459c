/*
 * Turns the bytes of a HEIF or AVIF file into Pixel values through libheif, and answers which file
 * endings the installed decoders can serve. decode() goes from the cheap checks to the costly
 * ones: the container is parsed, then the sizes it states and the sizes of its coded pictures are
 * put to the caller's accept(), and only then are pixels decoded, copied and joined by an ICC
 * profile. Each failure on the way returns a DecodedPixels built by failure(), mostly with a
 * status translated from libheif's error by statusOf().
 */
#include "HeifDecoder.h"

#include "HeifItems.h"

#include <libheif/heif.h>

#include <climits>
#include <memory>
#include <new>

namespace quillmere::heif {

namespace {

// libheif's own limit on a side, checked while it reads the file's
// boxes: no picture this large is decoded, whatever it claims.
constexpr int kLargestSide = 32768;

// The largest block a coded picture is padded to: an AV1 superblock (HEVC's
// coding tree blocks are 64 x 64 at most).
constexpr long long kCodingBlock = 128;

// One heif_init for the process, as libheif asks, made on first use.
void initOnce()
{
    // A function-local static is initialised once even when several threads arrive together; later
    // calls only pass through.
    static const bool ready = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)ready;
}

DecodedPixels failure(DecodeStatus status, const heif_error& e = {})
{
    DecodedPixels d;
    d.status = status;
    // The library's text is kept only for Failed, the status that by itself says nothing about the
    // cause.
    if (status == DecodeStatus::Failed && e.message)
        d.detail = e.message;
    return d;
}

DecodeStatus statusOf(const heif_error& e)
{
    // Tested before the code, since the subcode is the more exact answer: going by the code alone,
    // an exceeded limit would be reported as whatever broader error it came with.
    if (e.subcode == heif_suberror_Security_limit_exceeded)
        return DecodeStatus::TooLarge;
    switch (e.code) {
    case heif_error_Memory_allocation_error: return DecodeStatus::OutOfMemory;
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature: return DecodeStatus::NotAPicture;
    case heif_error_Invalid_input:
    case heif_error_Decoder_plugin_error: return DecodeStatus::Damaged;
    default: return DecodeStatus::Failed;
    }
}

} // namespace

bool looksLikeHeif(std::span<const std::uint8_t> head)
{
    // An ftyp box needs 12 bytes to show its size, its type and its major brand, 4 bytes each.
    if (head.size() < 12)
        return false;
    const heif_filetype_result r = heif_check_filetype(head.data(), static_cast<int>(head.size()));
    // A HEIF file of an unsupported kind is still recognised here; whether it can be decoded is
    // left to decode().
    return r == heif_filetype_yes_supported || r == heif_filetype_yes_unsupported;
}

std::vector<std::string> decodedEndings()
{
    initOnce();
    std::vector<std::string> endings;
    // HEVC and AV1 decoders are separate plugins, so either may be absent, and with neither the
    // list is empty.
    if (heif_have_decoder_for_format(heif_compression_HEVC)) {
        endings.push_back("heic");
        endings.push_back("heif");
    }
    if (heif_have_decoder_for_format(heif_compression_AV1))
        endings.push_back("avif");
    return endings;
}

DecodedPixels decode(std::span<const std::uint8_t> bytes, const DecodeRequest& request)
{
    initOnce();
    DecodedPixels out;
    const std::unique_ptr<heif_context, void (*)(heif_context*)> ctx(heif_context_alloc(), heif_context_free);
    if (!ctx) {
        out = failure(DecodeStatus::OutOfMemory);
        return out;
    }
    heif_context_set_maximum_image_size_limit(ctx.get(), kLargestSide);
    // The context refers to the caller's bytes instead of copying them, so they must stay
    // unchanged until this function returns. The owners below are declared after the context and
    // are therefore released before it.
    heif_error e = heif_context_read_from_memory_without_copy(ctx.get(), bytes.data(), bytes.size(), nullptr);
    if (e.code != heif_error_Ok) {
        out = failure(statusOf(e), e);
        return out;
    }
    heif_image_handle* rawHandle = nullptr;
    e = heif_context_get_primary_image_handle(ctx.get(), &rawHandle);
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handle(rawHandle,
                                                                                       heif_image_handle_release);
    if (e.code != heif_error_Ok) {
        out = failure(statusOf(e), e);
        return out;
    }
    // The size after the file's own turn, before any pixel is decoded.
    const int w = heif_image_handle_get_width(handle.get());
    const int h = heif_image_handle_get_height(handle.get());
    if (!request.accept(w, h)) {
        out = failure(DecodeStatus::TooLarge);
        return out;
    }
    // What the coded pictures themselves say, which libheif does not
    // compare with the sizes above: each must keep the same limit, but for
    // the coding blocks it may be padded with at its right and bottom edges
    // (a 4 x 2 picture is coded as one 64 x 64 block, at least).
    const std::optional<std::vector<CodedSize>> coded = codedSizes(bytes);
    if (!coded) {
        out = failure(DecodeStatus::Damaged);
        return out;
    }
    for (const CodedSize& s : *coded) {
        // One block is taken off each side before asking. A 4032 x 3008 coded picture is put to
        // accept() as 3904 x 2880; a 64 x 64 one gives -64 and is passed over, as padding alone
        // could explain it.
        const long long w = s.width - kCodingBlock, h = s.height - kCodingBlock;
        if (w <= 0 || h <= 0)
            continue;
        // The sides are compared with INT_MAX first, so that the casts to int cannot change their
        // values.
        if (w > INT_MAX || h > INT_MAX || !request.accept(static_cast<int>(w), static_cast<int>(h))) {
            out = failure(DecodeStatus::TooLarge);
            return out;
        }
    }
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    // Without options the decoder gets a null pointer and uses its defaults. The flag asks for 8
    // bits per channel, which the four-byte steps of the copy loop rely on.
    if (options)
        options->convert_hdr_to_8bit = 1;
    heif_image* rawImage = nullptr;
    e = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawImage, heif_image_release);
    if (e.code != heif_error_Ok) {
        out = failure(statusOf(e), e);
        return out;
    }
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int iw = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int ih = heif_image_get_height(image.get(), heif_channel_interleaved);
    // The decoded image's own size is put to accept() too, because the allocation and the loops
    // below go by it and not by the sizes stated earlier.
    if (!plane || iw <= 0 || ih <= 0 || stride < iw * 4 || !request.accept(iw, ih)) {
        out = failure(plane ? DecodeStatus::TooLarge : DecodeStatus::Damaged);
        return out;
    }
    DecodedPixels& d = out;
    try {
        d.pixels.resize(static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih));
    } catch (const std::bad_alloc&) {
        out = failure(DecodeStatus::OutOfMemory);
        return out;
    }
    bool opaque = true;
    for (int y = 0; y < ih; ++y) {
        // Source rows are stride bytes apart, which may exceed iw * 4, while the destination is
        // packed. Widening before the multiplication keeps large offsets out of int arithmetic.
        const std::uint8_t* src = plane + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        Pixel* dst = d.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(iw);
        for (int x = 0; x < iw; ++x, src += 4) {
            // libheif delivers R, G, B, A and Pixel takes blue first: bytes 10, 20, 30, 255 become
            // {30, 20, 10, 255}. The alpha goes into the field called reserved, and is 255
            // throughout when the file has no alpha channel.
            dst[x] = Pixel{src[2], src[1], src[0], alpha ? src[3] : std::uint8_t{255}};
            opaque = opaque && dst[x].reserved == 255;
        }
    }
    d.status = DecodeStatus::Ok;
    d.width = iw;
    d.height = ih;
    d.opaque = opaque;
    // Only ICC profiles are passed on. From here nothing fails the picture: if the profile's
    // memory or its data cannot be had, iccProfile is left empty and the status stays Ok.
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle.get());
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle.get());
        try {
            out.iccProfile.resize(size);
        } catch (const std::bad_alloc&) {
            out.iccProfile.clear();
        }
        if (!out.iccProfile.empty() &&
            heif_image_handle_get_raw_color_profile(handle.get(), out.iccProfile.data()).code != heif_error_Ok)
            out.iccProfile.clear();
    }
    return out;
}

} // namespace quillmere::heif
