// The "fit large pictures to the screen" option's one rule: the size a
// picture is shown at when the option is on. Knows nothing of scaling
// pixels; the host does that, to the size given here.
#pragma once

namespace quillmere {

struct FittedSize {
    int width = 0;
    int height = 0;
    bool operator==(const FittedSize&) const = default;
};

// A width x height picture that is wider or taller than the screen, scaled
// down with its aspect kept until it fits inside; any other picture keeps
// its size. Sides are rounded to the nearest pixel (halves to even) and are
// at least 1.
FittedSize fitLargePicture(int width, int height, int screenWidth, int screenHeight);

} // namespace quillmere
