/*
 * Decodes pictures from a file or from memory into straight BGRA pixels, and resamples pixel
 * arrays, through the Windows Imaging Component. Both ways of decoding make a factory and a
 * decoder and then meet in decodeFrom, which offers the size to the caller's accept before it
 * reserves any pixel memory. Decoding errors become a status in failure(), while scale answers
 * only true or false. COM has to be initialised on the calling thread beforehand, since
 * makeFactory does no more than create the object.
 */
#include "WicPicture.h"

#include <windows.h>
#include <wincodec.h>

#include "AnsiText.h"

namespace quillmere::win32 {

namespace {

// Holds one COM interface pointer and releases it.
template <typename T>
class Com {
public:
    Com() = default;
    // A copy would release the same pointer twice.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com()
    {
        if (m_p)
            m_p->Release();
    }
    // For calls that write a new pointer. It does not release an old one, so use it only while the
    // holder is empty.
    T** out() { return &m_p; }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// For failed results only. The system's message is added just for codes without a status of their
// own: a file that is not found, 0x80070002, comes out as Failed with its text.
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

DecodedPixels decodeFrom(IWICImagingFactory* factory, IWICBitmapDecoder* decoder,
                         const std::function<bool(int, int)>& accept)
{
    // Only the first frame is read, so an animated GIF gives its opening picture.
    Com<IWICBitmapFrameDecode> frame;
    HRESULT hr = decoder->GetFrame(0, frame.out());
    if (FAILED(hr))
        return failure(hr);
    UINT w = 0, h = 0;
    hr = frame->GetSize(&w, &h);
    if (FAILED(hr))
        return failure(hr);
    DecodedPixels d;
    // The range is checked first, so accept never sees a size that turned negative in the cast. A
    // refusal by accept is reported as TooLarge too.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || !accept(static_cast<int>(w), static_cast<int>(h))) {
        d.status = DecodeStatus::TooLarge;
        return d;
    }
    // Straight (not premultiplied) alpha, whatever the file holds.
    Com<IWICFormatConverter> converter;
    hr = factory->CreateFormatConverter(converter.out());
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
    if (FAILED(hr))
        return failure(hr);
    try {
        d.pixels.resize(static_cast<std::size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return failure(E_OUTOFMEMORY);
    }
    // The null rectangle means the whole picture. The rows follow one another without padding: 100
    // by 50 pixels have a stride of 400 bytes and fill 20000.
    hr = converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(d.pixels.size() * 4),
                               reinterpret_cast<BYTE*>(d.pixels.data()));
    if (FAILED(hr))
        return failure(hr);
    d.status = DecodeStatus::Ok;
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    return d;
}

// The result code is written on success and on failure alike, so the caller can hand it to
// failure().
bool makeFactory(Com<IWICImagingFactory>& f, HRESULT* hr)
{
    *hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(f.out()));
    return SUCCEEDED(*hr);
}

} // namespace

FileKind WicPictureCodec::fileKind(const std::string& path) const
{
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    // Any failure to read the attributes counts as Missing, not just an absent file.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Missing;
    return attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? FileKind::Other : FileKind::Plain;
}

DecodedPixels WicPictureCodec::decode(const std::string& path, const std::function<bool(int, int)>& accept) const
{
    // Declared before the decoder and so released after it.
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hr);
    Com<IWICBitmapDecoder> decoder;
    hr = factory->CreateDecoderFromFilename(widen(path).c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                            decoder.out());
    if (FAILED(hr))
        return failure(hr);
    return decodeFrom(factory.get(), decoder.get(), accept);
}

// The stream reads straight from the caller's memory, which has to stay valid until this returns;
// the stream and the decoder are released by then. The steps run only while hr is a success, so
// one check after them covers all three.
DecodedPixels decodePictureBytes(const void* data, std::size_t size, const std::function<bool(int, int)>& accept)
{
    Com<IWICImagingFactory> factory;
    HRESULT hr;
    if (!makeFactory(factory, &hr))
        return failure(hr);
    Com<IWICStream> stream;
    hr = factory->CreateStream(stream.out());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size));
    Com<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out());
    if (FAILED(hr))
        return failure(hr);
    return decodeFrom(factory.get(), decoder.get(), accept);
}

bool WicPictureCodec::scale(std::vector<Pixel>& pixels, int width, int height, int newWidth, int newHeight) const
{
    // An empty or mismatched array is refused here, before its length is given to WIC as a buffer
    // size.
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
    // A separate buffer, because the scaler still draws on the source while CopyPixels fills this
    // one.
    std::vector<Pixel> scaled;
    try {
        scaled.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    hr = scaler->CopyPixels(nullptr, static_cast<UINT>(newWidth) * 4, static_cast<UINT>(scaled.size() * 4),
                            reinterpret_cast<BYTE*>(scaled.data()));
    if (FAILED(hr))
        return false;
    // Replaced only after every step has succeeded, so on false the caller still has the old
    // pixels at the old size.
    pixels = std::move(scaled);
    return true;
}

} // namespace quillmere::win32
