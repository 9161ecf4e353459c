// The blurred fill: what lies around a picture that does not cover its
// monitor when BlurFill is on — the same picture scaled to cover the
// monitor (cropped, never stretched), strongly blurred and a little
// darkened. Plain pixel functions, made once per picture where it is
// decoded; the faces only draw the result as their background.
#pragma once

#include <span>
#include <vector>

#include "base/Pixel.h"

namespace quillmere {

// A part of a picture, in its pixels (fractions allowed).
struct CropRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const CropRect&) const = default;
};

// The centred part of a picW x picH picture that, scaled with its aspect
// kept, covers a screenW x screenH monitor exactly: the whole picture one
// way, an even cut from both sides the other.
CropRect coverCrop(int picW, int picH, int screenW, int screenH);

// Whether a picW x picH picture, centred, covers the whole monitor: it then
// needs no fill.
bool coversScreen(int picW, int picH, int screenW, int screenH);

// Pixels in the buffers' layout (x fastest, bottom row first, every
// reserved byte 255); empty when there is no fill.
struct FillImage {
    std::vector<Pixel> pixels;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The fill is blurred at this fraction of the monitor's sides, where a few
// box passes cost almost nothing, and scaled up from there.
inline constexpr int kFillShrink = 16;

// The small fill: `coverCrop` of `picture` (picW x picH, bottom row first)
// averaged down to the monitor's size / kFillShrink (at least 1 x 1),
// blurred and darkened. Empty for an empty picture or monitor.
FillImage blurredCover(std::span<const Pixel> picture, int picW, int picH, int screenW, int screenH);

// `small` scaled smoothly (bilinear) to width x height; empty when `small`
// is, or when there is no memory for it.
FillImage scaledUp(const FillImage& small, int width, int height);

// The whole fill at the monitor's size for a picture shown at picW x picH:
// empty when the picture covers the monitor.
FillImage blurFill(std::span<const Pixel> picture, int picW, int picH, int screenW, int screenH);

} // namespace quillmere
