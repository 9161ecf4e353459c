/*
 * Converts pixels in place from an embedded profile's colours to sRGB through ICM. convertToSrgb
 * opens the embedded profile from memory and the system's sRGB profile from its file, joins them
 * in one transform and runs it over the bitmap. Each step that fails returns its reason as text,
 * and Profile closes whatever was opened by then.
 */
#include "IcmProfile.h"

#include <windows.h>
#include <icm.h>

namespace quillmere::win32 {

namespace {

// ICM's four-letter codes ('sRGB', 'RGB '), as numbers: the headers spell
// them as multi-character constants.
constexpr DWORD kStandardSrgb = 0x73524742;
constexpr DWORD kRgbData = 0x52474220;

// Owns one profile handle, which may be null after a failed open; copying is barred so that no
// handle is closed twice.
class Profile {
public:
    explicit Profile(HPROFILE h) : m_h(h) {}
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    ~Profile()
    {
        if (m_h)
            CloseColorProfile(m_h);
    }
    HPROFILE get() const { return m_h; }

private:
    HPROFILE m_h;
};

HPROFILE openFromMemory(std::span<const std::uint8_t> bytes)
{
    PROFILE p{PROFILE_MEMBUFFER, const_cast<std::uint8_t*>(bytes.data()), static_cast<DWORD>(bytes.size())};
    return OpenColorProfileW(&p, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

HPROFILE openSrgb()
{
    WCHAR path[MAX_PATH];
    // Sizes here are in bytes, not characters, as is the one below, which counts the closing NUL:
    // a path of 10 characters gives 22.
    DWORD size = sizeof path;
    if (!GetStandardColorSpaceProfileW(nullptr, kStandardSrgb, path, &size))
        return nullptr;
    PROFILE p{PROFILE_FILENAME, path, static_cast<DWORD>((lstrlenW(path) + 1) * sizeof(WCHAR))};
    return OpenColorProfileW(&p, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

} // namespace

std::string convertToSrgb(std::vector<Pixel>& pixels, int width, int height, std::span<const std::uint8_t> profile)
{
    if (profile.empty() || pixels.empty())
        return {};
    // An ICC header is 128 bytes; its colour space says what it converts.
    if (profile.size() < 132)
        return "the profile is damaged";
    const Profile source(openFromMemory(profile));
    if (!source.get())
        return "the profile is damaged";
    PROFILEHEADER header{};
    if (!GetColorProfileHeader(source.get(), &header))
        return "the profile is damaged";
    // The transform below reads the pixels as RGB, so a CMYK or grey profile is refused here.
    if (header.phDataColorSpace != kRgbData)
        return "it is not a profile for RGB colours";
    const Profile srgb(openSrgb());
    if (!srgb.get())
        return "the system has no sRGB profile";
    // The order sets the direction: from the first profile to the last.
    HPROFILE both[] = {source.get(), srgb.get()};
    DWORD intents[] = {INTENT_PERCEPTUAL};
    const HTRANSFORM transform = CreateMultiProfileTransform(both, 2, intents, 1, BEST_MODE, INDEX_DONT_CARE);
    if (!transform)
        return "the profile cannot be converted from";
    // ICM's quads carry no alpha through; it is put back afterwards.
    std::vector<std::uint8_t> alpha;
    alpha.reserve(pixels.size());
    for (const Pixel& p : pixels)
        alpha.push_back(p.reserved);
    // Rows follow each other without padding, four bytes a pixel: a width of 100 gives 400.
    const DWORD stride = static_cast<DWORD>(width) * 4;
    const BOOL ok = TranslateBitmapBits(transform, pixels.data(), BM_xRGBQUADS, static_cast<DWORD>(width),
                                        static_cast<DWORD>(height), stride, pixels.data(), BM_xRGBQUADS, stride,
                                        nullptr, 0);
    DeleteColorTransform(transform);
    // Runs after a failed translation as well, so alpha is kept either way.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i].reserved = alpha[i];
    return ok ? std::string() : "the profile cannot be converted from";
}

} // namespace quillmere::win32
