#include "WicPicture.h"

#include <windows.h>
#include <wincodec.h>

#include <span>

#include "AnsiText.h"
#include "saver/ExifOrientation.h"

namespace quillmere::win32 {

namespace {

// Holds one COM interface pointer and releases it.
template <typename T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com()
    {
        if (m_p)
            m_p->Release();
    }
    T** out() { return &m_p; }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

DecodedPicture failure(std::string why)
{
    DecodedPicture d;
    d.error = std::move(why);
    return d;
}

std::string hresultText(HRESULT hr)
{
    switch (hr) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT: return "not a picture format that can be read";
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND): return "no such file";
    case E_OUTOFMEMORY: return "not enough memory";
    default: return systemMessage(static_cast<unsigned long>(hr));
    }
}

// The first bytes of a file, enough for a JPEG's EXIF segment (at most 64 KiB
// after the other APPn segments cameras put first).
std::vector<std::uint8_t> headOf(const std::wstring& path)
{
    std::vector<std::uint8_t> head(256 * 1024);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    DWORD got = 0;
    if (!ReadFile(h, head.data(), static_cast<DWORD>(head.size()), &got, nullptr))
        got = 0;
    CloseHandle(h);
    head.resize(got);
    return head;
}

DecodedPicture decodeFrom(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, long long maxPixels,
                          std::span<const std::uint8_t> head)
{
    Com<IWICBitmapFrameDecode> frame;
    HRESULT hr = decoder->GetFrame(0, frame.out());
    if (FAILED(hr))
        return failure(hresultText(hr));
    UINT w = 0, h = 0;
    hr = frame->GetSize(&w, &h);
    if (FAILED(hr) || w == 0 || h == 0)
        return failure("the picture has no pixels");
    if (static_cast<long long>(w) * static_cast<long long>(h) > maxPixels)
        return failure("the picture is too large");

    // Straight (not premultiplied) alpha, whatever the file holds.
    Com<IWICFormatConverter> converter;
    hr = factory->CreateFormatConverter(converter.out());
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
    if (FAILED(hr))
        return failure(hresultText(hr));

    DecodedPicture d;
    try {
        d.pixels.resize(static_cast<std::size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return failure("not enough memory");
    }
    hr = converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(d.pixels.size() * 4),
                               reinterpret_cast<BYTE*>(d.pixels.data()));
    if (FAILED(hr))
        return failure(hresultText(hr));

    // Transparent parts over black: each colour scaled by its alpha, and the
    // reserved byte cleared as the pixel buffers keep it.
    for (std::uint32_t& p : d.pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) {
            p &= 0x00FFFFFFu;
            continue;
        }
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        p = scale(p & 0xFF) | (scale((p >> 8) & 0xFF) << 8) | (scale((p >> 16) & 0xFF) << 16);
    }
    OrientedPixels upright = applyExifOrientation(std::move(d.pixels), static_cast<int>(w), static_cast<int>(h),
                                                  jpegExifOrientation(head));
    d.width = upright.width;
    d.height = upright.height;
    d.pixels = std::move(upright.pixels);
    return d;
}

Com<IWICImagingFactory>* makeFactory(Com<IWICImagingFactory>& f, HRESULT* hr)
{
    *hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(f.out()));
    return SUCCEEDED(*hr) ? &f : nullptr;
}

} // namespace

DecodedPicture decodePicture(const std::string& path, long long maxPixels)
{
    const std::wstring wide = widen(path);
    // Only a plain file: a folder or a device named like a picture is not one.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failure("no such file");
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return failure("not a plain file");

    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hresultText(hr));
    Com<IWICBitmapDecoder> decoder;
    hr = factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                            decoder.out());
    if (FAILED(hr))
        return failure(hresultText(hr));
    const std::vector<std::uint8_t> head = headOf(wide);
    return decodeFrom(factory.get(), decoder.get(), maxPixels, head);
}

DecodedPicture decodePictureBytes(const void* data, std::size_t size, long long maxPixels)
{
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hresultText(hr));
    Com<IWICStream> stream;
    hr = factory->CreateStream(stream.out());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size));
    Com<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out());
    if (FAILED(hr))
        return failure(hresultText(hr));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return decodeFrom(factory.get(), decoder.get(), maxPixels, std::span(bytes, size));
}

bool scalePixels(std::vector<std::uint32_t>& pixels, int width, int height, int newWidth, int newHeight)
{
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
    std::vector<std::uint32_t> scaled;
    try {
        scaled.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    hr = scaler->CopyPixels(nullptr, static_cast<UINT>(newWidth) * 4, static_cast<UINT>(scaled.size() * 4),
                            reinterpret_cast<BYTE*>(scaled.data()));
    if (FAILED(hr))
        return false;
    for (std::uint32_t& p : scaled)
        p &= 0x00FFFFFFu;
    pixels = std::move(scaled);
    return true;
}

} // namespace quillmere::win32
