/*
 * Converts pixels in place from an embedded ICC profile to sRGB through lcms2. The profile is
 * checked step by step before the transform is built, so every refusal returns its reason with the
 * pixels unchanged; an empty string means success or nothing to do.
 */
#include "ColourProfile.h"

#include <lcms2.h>

#include <memory>

namespace quillmere::lcms {

namespace {

// lcms2 handles are plain void pointers; separate deleters keep a profile from being released as a
// transform.
struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// lcms2 reports what it refuses through a handler; a damaged profile is an
// answer here, not a message on its own.
void quiet(cmsContext, cmsUInt32Number, const char*) {}

} // namespace

std::string convertToSrgb(std::vector<Pixel>& pixels, std::span<const std::uint8_t> profile)
{
    if (profile.empty() || pixels.empty())
        return {};
    // A static initialiser runs once, so the handler is set on the first real conversion only.
    static const bool silenced = [] {
        cmsSetLogErrorHandler(quiet);
        return true;
    }();
    (void)silenced;
    const Profile source(cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
    if (!source)
        return "the profile is damaged";
    if (cmsGetColorSpace(source.get()) != cmsSigRgbData)
        return "it is not a profile for RGB colours";
    const cmsProfileClassSignature kind = cmsGetDeviceClass(source.get());
    if (kind != cmsSigInputClass && kind != cmsSigDisplayClass && kind != cmsSigColorSpaceClass &&
        kind != cmsSigOutputClass)
        return "it is a kind of profile that does not describe a picture's colours";
    const Profile srgb(cmsCreate_sRGBProfile());
    if (!srgb)
        return "not enough memory";
    // The flag carries alpha over, as lcms2 converts only the colour channels.
    const Transform transform(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!transform)
        return "the profile cannot be converted from";
    // In slices, so that a count of pixels never overflows lcms2's 32 bits.
    constexpr std::size_t kSlice = std::size_t{1} << 24;
    // 40,000,000 pixels go as two slices of 16,777,216 and one of 6,445,568.
    for (std::size_t at = 0; at < pixels.size(); at += kSlice) {
        const std::size_t n = std::min(kSlice, pixels.size() - at);
        cmsDoTransform(transform.get(), pixels.data() + at, pixels.data() + at, static_cast<cmsUInt32Number>(n));
    }
    return {};
}

} // namespace quillmere::lcms
