/*
 * Decodes pictures from files or memory into straight 32-bit BGRA pixels, shrinks pixel buffers
 * and lists the endings the installed decoders read, all through WIC. Both decode entry points
 * make their own factory and decoder and then meet in decodeFrom, which settles the size with the
 * request, copies the pixels at full or reduced size and converts their colours last. WIC errors
 * travel as an HRESULT until failure turns them into a status for the caller. No factory is kept
 * between calls, so every entry point that needs one pays for making it and requires COM on its
 * thread; only wicPictureEndings initialises COM itself.
 */
#include "WicPicture.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <new>

#include "AnsiText.h"
#include "IcmProfile.h"

namespace quillmere::win32 {

namespace {

// Holds one COM interface pointer and releases it.
template <typename T>
class Com {
public:
    Com() = default;
    // A copy would release the same reference twice, so a holder can be neither copied nor
    // assigned.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com()
    {
        if (m_p)
            m_p->Release();
    }
    // Gives WIC the bare slot to fill and does not release what is already in it, so it is meant
    // for a holder that is still empty.
    T** out() { return &m_p; }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// Only codes not listed here carry the system's message in detail; the named statuses speak for
// themselves.
DecodedPixels failure(HRESULT hr)
{
    DecodedPixels d;
    switch (hr) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT: d.status = DecodeStatus::NotAPicture; break;
    case WINCODEC_ERR_BADIMAGE:
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_FRAMEMISSING:
    case WINCODEC_ERR_STREAMREAD:
    // Decoders answer broken data (a truncated JPEG or GIF, garbage after a
    // signature) with the generic failure too; the file was found and its
    // format known, so what failed is its data.
    case E_FAIL: d.status = DecodeStatus::Damaged; break;
    case E_OUTOFMEMORY: d.status = DecodeStatus::OutOfMemory; break;
    default:
        d.status = DecodeStatus::Failed;
        d.detail = systemMessage(static_cast<unsigned long>(hr));
        break;
    }
    return d;
}

// A decoder's own scaling (and turning) while it decodes. Declared here:
// mingw-w64's wincodec.h lacks it.
struct DECLSPEC_NOVTABLE SourceTransform : public IUnknown {
    // These four must keep this order and these signatures: after IUnknown's three methods they
    // are the vtable slots the decoder fills, and a swap would call the wrong function.
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
// IID_IWICBitmapSourceTransform.
constexpr IID kSourceTransformId = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

// The ICC profile WIC read from the frame (PNG, TIFF, WebP, HEIC, ...);
// empty when it has none or cannot tell.
std::vector<std::uint8_t> frameProfile(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    // Asked with no array, WIC returns just the number of contexts.
    UINT count = 0;
    if (FAILED(frame->GetColorContexts(0, nullptr, &count)) || count == 0)
        return {};
    std::vector<IWICColorContext*> contexts(count, nullptr);
    // GetColorContexts fills contexts that already exist, so one is created for each slot first. A
    // slot that fails stays null, which makes the search below skip the reading while the other
    // contexts are still released.
    for (IWICColorContext*& c : contexts) {
        if (FAILED(factory->CreateColorContext(&c)))
            c = nullptr;
    }
    std::vector<std::uint8_t> profile;
    UINT got = 0;
    if (std::find(contexts.begin(), contexts.end(), nullptr) == contexts.end() &&
        SUCCEEDED(frame->GetColorContexts(count, contexts.data(), &got))) {
        // The first real profile wins. A context that only names an Exif colour space has another
        // type and is passed over.
        for (UINT i = 0; i < got && profile.empty(); ++i) {
            WICColorContextType type{};
            UINT size = 0;
            if (SUCCEEDED(contexts[i]->GetType(&type)) && type == WICColorContextProfile &&
                SUCCEEDED(contexts[i]->GetProfileBytes(0, nullptr, &size)) && size > 0) {
                profile.resize(size);
                // A half-read profile is dropped, which also lets the loop try the next context.
                if (FAILED(contexts[i]->GetProfileBytes(size, profile.data(), &size)))
                    profile.clear();
            }
        }
    }
    // WIC wants a plain array of pointers, so these are not held by Com and have to be released by
    // hand.
    for (IWICColorContext* c : contexts) {
        if (c)
            c->Release();
    }
    return profile;
}

// The frame decoded at `w` x `h` through the decoder's own scaling (a JPEG
// decodes at 1/2, 1/4, 1/8 for a fraction of the work), as 32bppBGRA. False
// when the decoder cannot.
bool copyScaled(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT w, UINT h, DecodedPixels& d)
{
    Com<SourceTransform> transform;
    if (FAILED(frame->QueryInterface(kSourceTransformId, reinterpret_cast<void**>(transform.out()))))
        return false;
    UINT sw = w, sh = h;
    // Goes in as the format wanted and comes back as the nearest one the decoder can produce,
    // which may have another pixel size.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    // The decoder may offer a larger size than asked, never a smaller one: for a picture 1001 wide
    // halved to 500, an offer of 501 is taken and becomes the width reported.
    if (FAILED(transform->GetClosestSize(&sw, &sh)) || sw < w || sh < h ||
        FAILED(transform->GetClosestPixelFormat(&format)))
        return false;
    std::vector<BYTE> raw;
    UINT bpp = 0;
    Com<IWICComponentInfo> info;
    Com<IWICPixelFormatInfo> formatInfo;
    if (FAILED(factory->CreateComponentInfo(format, info.out())) ||
        FAILED(info->QueryInterface(IID_PPV_ARGS(formatInfo.out()))) || FAILED(formatInfo->GetBitsPerPixel(&bpp)))
        return false;
    // Rows are padded to whole 32-bit units. At 24 bits, 501 pixels give (12024 + 31) / 32 * 4 =
    // 1504 bytes for 1503 bytes of colour.
    const UINT stride = (sw * bpp + 31) / 32 * 4;
    try {
        raw.resize(static_cast<std::size_t>(stride) * sh);
    } catch (const std::bad_alloc&) {
        // Too little memory here is not yet an error: false sends decodeFrom to its other path.
        return false;
    }
    if (FAILED(transform->CopyPixels(nullptr, sw, sh, &format, WICBitmapTransformRotate0, stride,
                                     static_cast<UINT>(raw.size()), raw.data())))
        return false;
    // In the decoder's own format; made straight BGRA as a full decode is.
    Com<IWICBitmap> bitmap;
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateBitmapFromMemory(sw, sh, format, stride, static_cast<UINT>(raw.size()), raw.data(),
                                               bitmap.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(bitmap.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    std::vector<Pixel> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(sw) * sh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    raw = {};
    if (FAILED(converter->CopyPixels(nullptr, sw * 4, static_cast<UINT>(pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(pixels.data()))))
        return false;
    // The result is written only now that every step has succeeded, so after a false return
    // decodeFrom goes on with d untouched.
    d.pixels = std::move(pixels);
    d.width = static_cast<int>(sw);
    d.height = static_cast<int>(sh);
    return true;
}

DecodedPixels decodeFrom(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, const DecodeRequest& request)
{
    Com<IWICBitmapFrameDecode> frame;
    // Only the first frame is read, so an animation gives its opening picture.
    HRESULT hr = decoder->GetFrame(0, frame.out());
    if (FAILED(hr))
        return failure(hr);
    UINT w = 0, h = 0;
    hr = frame->GetSize(&w, &h);
    if (FAILED(hr))
        return failure(hr);
    DecodedPixels d;
    // The limit is tested on the file's own size before any pixels are allocated. The comparisons
    // come first because accept takes ints, and a larger value would not survive the cast.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || !request.accept(static_cast<int>(w), static_cast<int>(h))) {
        d.status = DecodeStatus::TooLarge;
        return d;
    }
    GUID container{};
    decoder->GetContainerFormat(&container);
    const bool jpeg = container == GUID_ContainerFormatJpeg;
    static constexpr int kDivisors[] = {2, 4, 8};
    // A divisor of 1 means full size. With 4, a 4000 x 3000 file is asked for at 1000 x 750.
    const int divisor = request.divisor(static_cast<int>(w), static_cast<int>(h), kDivisors);
    if (divisor > 1 && copyScaled(factory, frame.get(), w / divisor, h / divisor, d)) {
        d.fileWidth = static_cast<int>(w);
        d.fileHeight = static_cast<int>(h);
    } else {
        // Straight (not premultiplied) alpha, whatever the file holds.
        Com<IWICFormatConverter> converter;
        hr = factory->CreateFormatConverter(converter.out());
        if (SUCCEEDED(hr))
            hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                       0.0, WICBitmapPaletteTypeCustom);
        if (FAILED(hr))
            return failure(hr);
        IWICBitmapSource* source = converter.get();
        UINT outW = w, outH = h;
        // A decoder that cannot decode smaller (Wine's JPEG decoder, most
        // others): WIC's scaler pulls the rows through to that size, so no
        // pixels of the file's own size are made here.
        Com<IWICBitmapScaler> scaler;
        // A scaler that cannot be set up is no failure. Source and output size change together
        // after both calls succeed; otherwise the loop below copies the full size from the
        // converter.
        if (divisor > 1 && SUCCEEDED(factory->CreateBitmapScaler(scaler.out())) &&
            SUCCEEDED(scaler->Initialize(converter.get(), w / divisor, h / divisor, WICBitmapInterpolationModeFant))) {
            source = scaler.get();
            outW = w / divisor;
            outH = h / divisor;
            d.fileWidth = static_cast<int>(w);
            d.fileHeight = static_cast<int>(h);
        }
        try {
            d.pixels.resize(static_cast<std::size_t>(outW) * outH);
        } catch (const std::bad_alloc&) {
            return failure(E_OUTOFMEMORY);
        }
        // In bands of rows: a scaler reads the source rows a band needs, so
        // a band at a time never holds the file's whole picture (Wine's
        // does, asked for everything at once).
        constexpr UINT kBand = 256;
        // 600 rows go as bands of 256, 256 and 88, starting at rows 0, 256 and 512. The first
        // failing band ends the loop, and its code is reported below.
        for (UINT y = 0; y < outH && SUCCEEDED(hr); y += kBand) {
            const UINT rows = std::min(kBand, outH - y);
            const WICRect band{0, static_cast<INT>(y), static_cast<INT>(outW), static_cast<INT>(rows)};
            // Four bytes a pixel need no row padding, so each band lands directly behind the one
            // before it.
            hr = source->CopyPixels(&band, outW * 4, outW * 4 * rows,
                                    reinterpret_cast<BYTE*>(d.pixels.data() + static_cast<std::size_t>(y) * outW));
        }
        if (FAILED(hr))
            return failure(hr);
        d.width = static_cast<int>(outW);
        d.height = static_cast<int>(outH);
    }
    d.status = DecodeStatus::Ok;
    // A JPEG's profile as the core read it from its segments (Wine's WIC
    // reports none); any other format's as WIC read it.
    const std::vector<std::uint8_t> profile = jpeg ? request.jpegProfile() : frameProfile(factory, frame.get());
    // Works in place on the pixels as already reduced, so a shrunk picture costs less to convert.
    // A problem with the profile is only noted beside them: the status stays Ok.
    if (!profile.empty())
        d.profileProblem = convertToSrgb(d.pixels, d.width, d.height, profile);
    return d;
}

bool makeFactory(Com<IWICImagingFactory>& f, HRESULT* hr)
{
    *hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(f.out()));
    return SUCCEEDED(*hr);
}

} // namespace

// Whatever keeps the attributes from being read counts as Missing, a refused access as well as an
// absent file.
FileKind WicPictureCodec::fileKind(const std::string& path) const
{
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Missing;
    return attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? FileKind::Other : FileKind::Plain;
}

std::optional<std::int64_t> WicPictureCodec::modifiedTime(const std::string& path) const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // 100 ns ticks from 1601; 1970 is 11644473600 s later.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    // Fractions of a second are dropped: 116444736015000000 ticks give 11644473601 s, which is 1.
    // The cast to signed comes before the subtraction so that times before 1970 turn out negative.
    return static_cast<std::int64_t>(ticks / 10'000'000ULL) - 11644473600LL;
}

DecodedPixels WicPictureCodec::decode(const std::string& path, const DecodeRequest& request) const
{
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hr);
    Com<IWICBitmapDecoder> decoder;
    // Metadata is read only when asked for, so a file that opens here can still prove damaged in
    // decodeFrom.
    hr = factory->CreateDecoderFromFilename(widen(path).c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                            decoder.out());
    if (FAILED(hr))
        return failure(hr);
    return decodeFrom(factory.get(), decoder.get(), request);
}

DecodedPixels decodePictureBytes(const void* data, std::size_t size, const DecodeRequest& request)
{
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hr);
    Com<IWICStream> stream;
    hr = factory->CreateStream(stream.out());
    // The stream reads the caller's memory without copying it, so data must stay valid until this
    // function returns; the pixels handed back are a separate copy. The const is cast away only
    // because the call takes a plain BYTE pointer.
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size));
    Com<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out());
    // One test covers all three steps, since each is skipped once an earlier one has failed.
    if (FAILED(hr))
        return failure(hr);
    return decodeFrom(factory.get(), decoder.get(), request);
}

bool WicPictureCodec::scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const
{
    // The buffer must hold exactly width x height pixels, because WIC is told to read that many
    // from it.
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return false;
    // The fourth byte is unused, so the pixels are read as 32bppBGR.
    Com<IWICBitmap> source;
    hr = factory->CreateBitmapFromMemory(static_cast<UINT>(width), static_cast<UINT>(height), GUID_WICPixelFormat32bppBGR,
                                         static_cast<UINT>(width) * 4, static_cast<UINT>(pixels.size() * 4),
                                         reinterpret_cast<BYTE*>(pixels.data()), source.out());
    Com<IWICBitmapScaler> scaler;
    if (SUCCEEDED(hr))
        hr = factory->CreateBitmapScaler(scaler.out());
    if (SUCCEEDED(hr))
        hr = scaler->Initialize(source.get(), static_cast<UINT>(newWidth), static_cast<UINT>(newHeight),
                                WICBitmapInterpolationModeFant);
    if (FAILED(hr))
        return false;
    std::vector<Pixel> scaled;
    try {
        scaled.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The scaler does its work during this call, not in Initialize. The caller's pixels are
    // replaced only after it succeeds, so on false they are unchanged.
    hr = scaler->CopyPixels(nullptr, static_cast<UINT>(newWidth) * 4, static_cast<UINT>(scaled.size() * 4),
                            reinterpret_cast<BYTE*>(scaled.data()));
    if (FAILED(hr))
        return false;
    pixels = std::move(scaled);
    return true;
}

} // namespace quillmere::win32

namespace quillmere::win32 {

namespace {

// Kept apart from wicPictureEndings so that its holders release their interfaces on return, before
// COM is let go. Without a factory or enumerator the list is empty; a decoder that cannot name its
// endings is skipped.
std::vector<std::string> askWic()
{
    std::vector<std::string> endings;
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    Com<IEnumUnknown> decoders;
    if (!makeFactory(factory, &hr) ||
        FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, decoders.out())))
        return endings;
    for (;;) {
        Com<IUnknown> item;
        ULONG fetched = 0;
        // The end of the list is S_FALSE, which SUCCEEDED would accept, hence the comparison with
        // S_OK.
        if (decoders->Next(1, item.out(), &fetched) != S_OK || fetched == 0)
            break;
        Com<IWICBitmapDecoderInfo> info;
        UINT length = 0;
        if (FAILED(item->QueryInterface(IID_PPV_ARGS(info.out()))) ||
            FAILED(info->GetFileExtensions(0, nullptr, &length)) || length == 0)
            continue;
        std::wstring list(length, L'\0');
        if (FAILED(info->GetFileExtensions(length, list.data(), &length)))
            continue;
        // The length WIC gives includes the terminating null, which would otherwise stick to the
        // last ending: ".bmp,.dib" is reported as 10 and cut to 9.
        list.resize(wcsnlen(list.c_str(), list.size()));
        // ".bmp,.dib" or ".jpg;.jpeg" (decoders differ): the core makes them
        // patterns.
        std::size_t start = 0;
        // For ".bmp,.dib" the separator is found at 4, then the search from 5 finds none and min
        // turns that into the end, 9. Start becomes 10 and the loop stops with two endings.
        while (start <= list.size()) {
            const std::size_t comma = std::min(list.find_first_of(L",;", start), list.size());
            endings.push_back(narrow(std::wstring_view(list).substr(start, comma - start)));
            start = comma + 1;
        }
    }
    return endings;
}

} // namespace

std::vector<std::string> wicPictureEndings()
{
    // Its own hold on COM, released after every interface asked is gone.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::string> endings = askWic();
    // A thread that already had COM in this mode gets S_FALSE, a success that still needs its
    // matching release. If the thread is in the other mode the call fails and adds no hold, so
    // there is nothing to undo.
    if (SUCCEEDED(com))
        CoUninitialize();
    return endings;
}

} // namespace quillmere::win32
