// A plain transcription of the ripple frame, kept only to judge the real
// engine: it copies the whole picture every frame, draws every ring block by
// block and uploads the whole buffer. It shares no code with the engine; only
// the pixel type, the surface interface and the random source are common.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "saver/PictureSurface.h"
#include "base/Pixel.h"
#include "saver/SingleRandom.h"

namespace quillmere::reference {

// Step does two jobs: it is the gap in degrees between ring points and the base of the block size.
// It has to be at least 1 when the drop is drawn, or the angle loop in DrawDrops would never end.
struct RefDrop {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int16_t Step = 0;
    std::int16_t Radius = 0;
};

class ReferenceEngine {
public:
    ReferenceEngine(PictureSurface& surface, std::function<void()> doEvents, std::uint64_t seed)
        : Pic(surface), DoEvents(std::move(doEvents)), Rnd(seed)
    {
        // Entry 0 is a placeholder that is never drawn. Living drops start at index 1, which is
        // why n() is the size less one.
        Drops.resize(1);
    }

    // With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. A plain round-half-up would shift some ring points by a pixel.
    static std::int64_t Round(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

    void FillCircleTable()
    {
        for (int a = 0; a <= 360; ++a) {
            CosT[a] = std::cos(a * 3.14159265358979 / 180);
            SinT[a] = std::sin(a * 3.14159265358979 / 180);
        }
    }

    // The picture set-up's last step.
    void Rebuild()
    {
        // CreateBuffer must run first, since the other steps read W and H. It also zeroes
        // WorkBuffer, so a rebuild during a frame leaves black wherever no later ring draws. The
        // drops are kept.
        CreateBuffer();
        GetPicSize();
        SetInfos();
        GetOrigPic();
        ShowOrigPic();
    }

    void CreateBuffer()
    {
        W = static_cast<int>(Round(Pic.picInnerWidth()));
        H = static_cast<int>(Round(Pic.picInnerHeight()));
        WorkBuffer.assign(static_cast<std::size_t>(W) * H, Pixel{});
        OrigBuffer.assign(static_cast<std::size_t>(W) * H, Pixel{});
    }
    void GetPicSize() { PicSize = W * H * 4; }
    void SetInfos() { InfoWidth = W; InfoHeight = H; }
    void GetOrigPic() { Pic.readPicture(OrigBuffer.data(), W, H); }
    void ShowOrigPic() { Pic.showBuffer(OrigBuffer.data(), W, H, {}); }

    void DropReset()
    {
        MaxRadius = 50;
        Drops.resize(1);
        // WorkBuffer is left alone, so a frame interrupted by this reset still shows the rings it
        // had already drawn.
        ShowOrigPic();
    }

    int n() const { return static_cast<int>(Drops.size()) - 1; }

    void Timer1_Timer()
    {
        // A new drop has radius 0 and reaches 3 after its first frame, so the newest must have
        // been drawn once before another joins. The n() == 0 test comes first because the
        // placeholder's radius stays 0.
        if (n() < 50 && (n() == 0 || Drops[n()].Radius > 1)) {
            Drops.push_back(RefDrop{});
            // X takes its random number before Y, and each ring takes one later; changing that
            // order would change every following frame.
            const float r1 = Rnd.next();
            // Rounding can reach the width itself: 0.99 * 40 = 39.6 becomes 40, one past the last
            // column. Inside() clips such a drop when it is drawn.
            Drops[n()].X = static_cast<std::int32_t>(Round(r1 * Pic.picInnerWidth()));
            const float r2 = Rnd.next();
            Drops[n()].Y = static_cast<std::int32_t>(Round(r2 * Pic.picInnerHeight()));
            Drops[n()].Step = 8;
        }
        if (n() > 0) DrawDrops();
        DoEvents();
    }

    void DrawDrops()
    {
        if (PicSize > 0) std::memcpy(WorkBuffer.data(), OrigBuffer.data(), static_cast<std::size_t>(PicSize));
        // The count is fixed here, so drops added at an event point wait for the next frame.
        const int count = n();
        for (int k = 1; k <= count; ++k) {
            if (k > n()) continue; // the list shrank at an event point
            // The block is s + 1 pixels wide. With Step 8 and a draw of 0.6, 1.2 rounds to 1, so s
            // is 9 and the block 10 x 10.
            const int s = Drops[k].Step + static_cast<int>(Round(2 * Rnd.next()));
            const int step = Drops[k].Step;
            for (int a = 0; a <= 360; a += step) {
                const std::int64_t x = Round(Drops[k].Radius * CosT[a] + Drops[k].X);
                const std::int64_t y = Round(Drops[k].Radius * SinT[a] + Drops[k].Y);
                for (int i = 0; i <= s; ++i) {
                    for (int j = 0; j <= s; ++j) {
                        // Both positions must lie inside, so pixels whose source falls outside
                        // keep their value. Reading from Orig, not Work, keeps overlapping blocks
                        // from shifting a pixel twice.
                        if (Inside(x + i, y + j) && Inside(x + 3 + i, y + 3 + j))
                            Work(x + i, y + j) = Orig(x + 3 + i, y + 3 + j);
                    }
                }
            }
            // The callback may reset, rebuild or run another tick, so the index is checked again
            // and no reference into Drops is held across it.
            DoEvents();
            if (k > n()) continue;
            Drops[k].Radius = static_cast<std::int16_t>(Drops[k].Radius + 3);
            if (Drops[k].Step > 1) Drops[k].Step = static_cast<std::int16_t>(Drops[k].Step - 1);
        }
        for (int k = 1; k <= n(); ++k) {
            // Radius has already grown here: a drop drawn at 48 now has 51 and goes. The break
            // below limits removal to one drop a frame.
            if (Drops[k].Radius > MaxRadius) {
                if (n() > 1) {
                    for (int m = k + 1; m <= n(); ++m) Drops[m - 1] = Drops[m];
                    Drops.resize(Drops.size() - 1);
                } else {
                    Drops.resize(1);
                }
                if (n() == 0) {
                    // The last drop is gone, so the untouched picture is shown and the frame ends
                    // without its second event point.
                    ShowOrigPic();
                    return;
                }
                break;
            }
        }
        Pic.showBuffer(WorkBuffer.data(), W, H, {});
        DoEvents();
    }

    bool Inside(std::int64_t x, std::int64_t y) const { return x >= 0 && x < W && y >= 0 && y < H; }
    Pixel& Work(std::int64_t x, std::int64_t y) { return WorkBuffer[static_cast<std::size_t>(y * W + x)]; }
    const Pixel& Orig(std::int64_t x, std::int64_t y) const { return OrigBuffer[static_cast<std::size_t>(y * W + x)]; }

    PictureSurface& Pic;
    std::function<void()> DoEvents;
    SingleRandom Rnd;
    int W = 0;
    int H = 0;
    int PicSize = 0;
    int InfoWidth = 0;
    int InfoHeight = 0;
    std::vector<Pixel> OrigBuffer;
    std::vector<Pixel> WorkBuffer;
    std::vector<RefDrop> Drops;
    std::int16_t MaxRadius = 50;
    double CosT[361] = {};
    double SinT[361] = {};
};

} // namespace quillmere::reference
