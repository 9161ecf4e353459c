/*
 * Walks a compiled dialog template field by field with a bounds-checked cursor, keeps only the
 * rectangles and applies them to windows. loadDialogLayout finds the resource and hands its bytes
 * to readDialogLayout. The resulting items can be paired by index with the handles from childrenOf
 * in placeWindows, which scales each value through twipsToPixels.
 */
#include "DialogTemplate.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace quillmere::win32 {

namespace {

// Failure is sticky: once a read, skip or alignment passes the end, m_ok stays false, so the
// parser can read several fields and test ok() afterwards.
class Reader {
public:
    Reader(const void* data, std::size_t size) : m_p(static_cast<const unsigned char*>(data)), m_size(size) {}

    bool ok() const { return m_ok; }

    template <class T> T get()
    {
        T v{};
        if (m_at + sizeof(T) > m_size) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_p + m_at, sizeof(T));
        m_at += sizeof(T);
        return v;
    }

    // A field that is empty, an ordinal (0xFFFF then a number) or a
    // NUL-terminated UTF-16 string.
    void skipNameOrOrdinal()
    {
        const auto first = get<std::uint16_t>();
        if (first == 0xFFFF)
            get<std::uint16_t>();
        else if (first != 0)
            skipString();
    }

    void skipString()
    {
        // A failed get returns zero, so a string without its terminator also ends the loop.
        while (m_ok && get<std::uint16_t>() != 0) {
        }
    }

    void skip(std::size_t n)
    {
        if (m_at + n > m_size)
            m_ok = false;
        else
            m_at += n;
    }

    void alignTo(std::size_t n)
    {
        // Rounds the offset from the template's start, not the memory address: 45 becomes (45 + 3)
        // / 4 * 4 = 48, and 48 stays 48.
        m_at = (m_at + n - 1) / n * n;
        if (m_at > m_size)
            m_ok = false;
    }

private:
    const unsigned char* m_p;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_ok = true;
};

TwipsRect readRect(Reader& r)
{
    TwipsRect t;
    t.x = r.get<std::int16_t>();
    t.y = r.get<std::int16_t>();
    t.cx = r.get<std::int16_t>();
    t.cy = r.get<std::int16_t>();
    return t;
}

} // namespace

std::optional<DialogLayout> readDialogLayout(const void* data, std::size_t size)
{
    Reader r(data, size);
    const auto version = r.get<std::uint16_t>();
    const auto signature = r.get<std::uint16_t>();
    if (!r.ok() || version != 1 || signature != 0xFFFF)
        return std::nullopt;
    r.get<std::uint32_t>(); // help id
    r.get<std::uint32_t>(); // extended style
    const auto style = r.get<std::uint32_t>();
    const auto count = r.get<std::uint16_t>();
    DialogLayout layout;
    layout.window = readRect(r);
    r.skipNameOrOrdinal(); // menu
    r.skipNameOrOrdinal(); // window class
    r.skipString();        // title
    // The font fields exist only with this style bit; skipping them without it would misplace
    // every item after them.
    if (style & DS_SETFONT) {
        r.skip(2 + 2 + 1 + 1); // point size, weight, italic, character set
        r.skipString();        // typeface
    }
    // Testing ok() here keeps a large count over truncated data from filling items with zero
    // rectangles.
    for (unsigned i = 0; i < count && r.ok(); ++i) {
        r.alignTo(4);
        r.get<std::uint32_t>(); // help id
        r.get<std::uint32_t>(); // extended style
        r.get<std::uint32_t>(); // style
        layout.items.push_back(readRect(r));
        r.get<std::uint32_t>(); // id
        r.skipNameOrOrdinal();  // class
        r.skipNameOrOrdinal();  // text
        // The last field is the byte length of the creation data that follows it.
        r.skip(r.get<std::uint16_t>());
    }
    if (!r.ok())
        return std::nullopt;
    return layout;
}

std::optional<DialogLayout> loadDialogLayout(HINSTANCE instance, int id)
{
    HRSRC res = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5)); // RT_DIALOG
    HGLOBAL loaded = res ? LoadResource(instance, res) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return readDialogLayout(data, SizeofResource(instance, res));
}

// At 144 dpi, 25 twips are 2.5 pixels and give 2, while 35 twips are 3.5 and give 4.
int twipsToPixels(int twips, int dpi)
{
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(twips * static_cast<double>(dpi) / 1440.0));
}

std::vector<HWND> childrenOf(HWND parent)
{
    std::vector<HWND> children;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        children.push_back(w);
    return children;
}

// Stops at the shorter list. SWP_NOZORDER keeps the sibling order that childrenOf walks, so a
// later pairing still matches.
void placeWindows(const std::vector<HWND>& windows, const std::vector<TwipsRect>& items, int dpi)
{
    for (std::size_t i = 0; i < windows.size() && i < items.size(); ++i) {
        const TwipsRect& t = items[i];
        SetWindowPos(windows[i], nullptr, twipsToPixels(t.x, dpi), twipsToPixels(t.y, dpi), twipsToPixels(t.cx, dpi),
                     twipsToPixels(t.cy, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace quillmere::win32
