// The drop ripple engine and the two pixel buffers it composes frames in.
// Owns OrigBuffer, WorkBuffer, BufferInfo, PicSize, CircleTable, Drops and
// MaxRadius. Reaches the window only through PictureSurface and the yield
// callback; loading and placing pictures is the saver window's business.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/PictureSurface.h"
#include "saver/Pixel.h"
#include "saver/SingleRandom.h"

namespace quillmere {

// The 40-byte bitmap information header describing both buffers.
struct BufferInfo {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows run bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;

    // The header exactly as the pixel transfer reads it: 40 bytes, little-endian.
    std::array<std::uint8_t, 40> bytes() const;
};

struct Drop {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int16_t Step = 0;
    std::int16_t Radius = 0;
};

struct CircleEntry {
    double Cos = 0;
    double Sin = 0;
};

class RippleEngine {
public:
    // Called at the three points inside a frame where pending events may run.
    using Yield = std::function<void()>;

    RippleEngine(PictureSurface& surface, Yield processPendingEvents);
    // The same with another fixed seed for the drop generator (tests, benchmarks).
    RippleEngine(PictureSurface& surface, Yield processPendingEvents, std::uint64_t seed);

    // True when a W x H picture's byte count fits PicSize (32-bit signed).
    static bool fitsPicSize(std::int64_t width, std::int64_t height);

    // The rebuild for the current inner size of Pic: CreateBuffer, GetPicSize,
    // SetInfos, GetOrigPic, ShowOrigPic. Returns false and leaves everything
    // as it was when the size does not fit PicSize.
    bool rebuild();
    bool CreateBuffer();
    void GetPicSize();
    void SetInfos();
    void GetOrigPic();
    void ShowOrigPic();

    void fillCircleTable();
    void dropReset();
    void Timer1_Timer();
    void DrawDrops();

    int width() const;
    int height() const;
    std::int32_t PicSize() const;
    const BufferInfo& bufferInfo() const;
    const Pixel* OrigBuffer() const;
    const Pixel* WorkBuffer() const;
    // Element 0 is the placeholder; the living drops are 1..size()-1.
    const std::vector<Drop>& Drops() const;
    std::int16_t MaxRadius() const;
    const std::array<CircleEntry, 361>& CircleTable() const;

private:
    void show(const std::vector<Pixel>& buffer);
    void drawRing(const Drop& drop, int blockSize);

    PictureSurface& m_surface;
    Yield m_yield;
    SingleRandom m_random;

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_orig;
    std::vector<Pixel> m_work;
    std::int32_t m_picSize = 0;
    BufferInfo m_info;

    std::vector<Drop> m_drops;
    std::int16_t m_maxRadius = 50;
    std::array<CircleEntry, 361> m_circle{};
};

} // namespace quillmere
