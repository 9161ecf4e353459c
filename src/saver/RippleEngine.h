// The drop ripple engine and the two pixel buffers it composes frames in.
// Owns OrigBuffer, WorkBuffer, BufferInfo, PicSize, CircleTable, Drops and
// MaxRadius; the rings' shapes are RingShapes'. Reaches the window only through PictureSurface and the yield
// callback; loading and placing pictures is the saver window's business.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "saver/PictureSurface.h"
#include "saver/RingShapes.h"
#include "base/Pixel.h"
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
    // Replaces the living drops, oldest first (benchmarks and tests start from a chosen state).
    void setDrops(const std::vector<Drop>& living);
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
    // A ring drawn into WorkBuffer since it last matched OrigBuffer: enough
    // to restore exactly those pixels, and the region to upload.
    struct DrawnRing {
        const RingShape* shape = nullptr; // null: restore the whole box
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int16_t Radius = 0;
        std::int16_t blockSize = 0;
        Region box; // clipped to where blocks can land
    };

    // Copies a shifted block (shift = 3) or restores one (shift = 0) over
    // columns x..x+s and rows y..y+s, clipped; returns what it touched.
    Region copyBlock(std::int64_t x, std::int64_t y, int s, int shift);
    Region drawShape(const RingShape& shape, std::int32_t X, std::int32_t Y, std::int16_t radius, int s, int shift);
    void drawRing(const Drop& drop, int blockSize);
    void processPendingEvents();
    void restoreWork();
    // Writes the zeros a rebuild left pending.
    void settle() const;
    void settleOrig() const; // OrigBuffer's only
    void showWork();
    Region writableArea() const;

    PictureSurface& m_surface;
    Yield m_yield;
    SingleRandom m_random;

    int m_width = 0;
    int m_height = 0;
    // Mutable only for the zeros a rebuild leaves pending (see settle()).
    mutable std::vector<Pixel> m_orig;
    mutable std::vector<Pixel> m_work;
    mutable bool m_origStale = false;
    mutable bool m_workStale = false;
    bool m_origTaken = false; // OrigBuffer is the picture handed over by CreateBuffer
    std::int32_t m_picSize = 0;
    BufferInfo m_info;

    std::vector<Drop> m_drops;
    std::int16_t m_maxRadius = 50;
    std::array<CircleEntry, 361> m_circle{};

    // What differs from OrigBuffer: in WorkBuffer (everything, or the rings
    // drawn since the last restore) and on the screen (everything, or these regions).
    bool m_workAllChanged = true;
    std::vector<DrawnRing> m_drawn;
    bool m_screenAllChanged = true;
    std::vector<Region> m_screenChanged;
    std::vector<Region> m_upload;

    RingShapes m_shapes;
};

} // namespace quillmere
