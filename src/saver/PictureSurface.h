// What the ripple engine needs of the window: the size of the picture area
// `Pic`, the loaded picture's pixels (held by `PicBack`), and a way to put a
// buffer on the screen. The Qt and the Win32 saver windows and their monitor
// panes implement it; tests use a fake that records every upload.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "base/Pixel.h"

namespace quillmere {

class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    // Inner width and height of `Pic` in pixels (fractions allowed; the engine rounds).
    virtual double picInnerWidth() const = 0;
    virtual double picInnerHeight() const = 0;

    // Copies the picture held by `PicBack` (drawn on black) into `dst`:
    // width x height pixels, x fastest, bottom row first. Returns false when
    // nothing could be read; `dst` is then left untouched.
    virtual bool readPicture(Pixel* dst, int width, int height) = 0;

    // Hands over the pixels PicBack holds, when they are exactly width x
    // height in the buffers' own layout (bottom row first): the engine makes
    // them OrigBuffer as they are, with no copy, and PicBack is empty after.
    // False, with `buffer` untouched, when it cannot; the engine then reads
    // the picture with readPicture.
    virtual bool takePicture(std::vector<Pixel>& buffer, int width, int height)
    {
        (void)buffer, (void)width, (void)height;
        return false;
    }

    // A buffer a rebuild no longer needs (the previous picture's pixels).
    // Giving memory of screen size back to the system costs milliseconds on
    // some systems: a surface may free it on another thread. By default it
    // is freed here.
    virtual void discardPixels(std::vector<Pixel> pixels) { (void)pixels; }

    // Puts `src` (width x height, bottom row first) on `Pic` and repaints at
    // once. `changed` lists the regions whose pixels may differ from what the
    // screen shows; only they need to be uploaded. An empty span means the
    // whole buffer; a span of empty regions only means nothing changed.
    // Regions may overlap.
    virtual void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) = 0;
};

} // namespace quillmere
