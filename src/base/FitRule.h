// The size a picture is shown at, by the two fitting options ("fit large
// pictures", "enlarge small pictures") and the screen, and whether its
// reader makes the blurred fill around it as well. Knows nothing of
// scaling pixels: the host's picture reader does that, where it decodes.
#pragma once

namespace quillmere {

struct FittedSize {
    int width = 0;
    int height = 0;
    bool operator==(const FittedSize&) const = default;
};

struct FitRule {
    // Scale a picture wider or taller than the screen down until it fits.
    bool large = false;
    // Enlarge a picture smaller than the screen in both directions until it
    // meets the screen's edge in one of them.
    bool small = false;
    int screenW = 0;
    int screenH = 0;
    // Fill what the picture leaves of the screen with itself, blurred
    // (saver/BlurFill.h). Changes no size.
    bool blurFill = false;

    // The size a width x height picture is shown at: its own, or scaled
    // with its aspect kept to the largest size inside the screen. Sides are
    // rounded to the nearest pixel (halves to even) and are at least 1.
    FittedSize fitted(int width, int height) const;
    // Whether any picture can come out of it at another size.
    bool scales() const { return (large || small) && screenW > 0 && screenH > 0; }
    bool operator==(const FitRule&) const = default;
};

} // namespace quillmere
