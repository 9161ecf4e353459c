// A picture surface for tests: a settable Pic size and PicBack picture, and a
// "screen" that changes only where showBuffer says pixels changed, so a test
// sees exactly what a real window would show. Knows nothing of the engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "saver/PictureSurface.h"

namespace quillmere {

class FakePictureSurface : public PictureSurface {
public:
    // Pic's inner size (may be fractional) and a picture of the same size.
    double innerWidth = 0;
    double innerHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<Pixel> picture; // bottom row first
    bool readFails = false;
    // Whether PicBack hands its pixels over whole (when the sizes match).
    bool handsOver = false;
    int reads = 0;
    int takes = 0;

    // What the screen shows, and a log of the uploads.
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Pixel> screen;
    int showCount = 0;
    int wholeUploads = 0;
    long long uploadedPixels = 0;
    std::vector<Region> lastChanged;
    bool lastWasWhole = false;

    // A picture of w x h pixels whose every pixel differs from its neighbours,
    // so any shift or misplaced copy shows.
    void setPicture(int w, int h, unsigned salt = 0)
    {
        innerWidth = w;
        innerHeight = h;
        pictureWidth = w;
        pictureHeight = h;
        picture.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Pixel{});
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned v = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u) ^ salt;
                picture[static_cast<std::size_t>(y) * w + x] = Pixel{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                                                      static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(x + y)};
            }
        }
    }

    Pixel screenAt(int x, int y) const { return screen.at(static_cast<std::size_t>(y) * screenWidth + x); }

    double picInnerWidth() const override { return innerWidth; }
    double picInnerHeight() const override { return innerHeight; }

    bool readPicture(Pixel* dst, int width, int height) override
    {
        ++reads;
        if (readFails) return false;
        // PicBack draws the picture on black: what lies outside it reads black.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inside = x < pictureWidth && y < pictureHeight;
                dst[static_cast<std::size_t>(y) * width + x] = inside ? picture[static_cast<std::size_t>(y) * pictureWidth + x] : Pixel{};
            }
        }
        return true;
    }

    bool takePicture(std::vector<Pixel>& buffer, int width, int height) override
    {
        if (!handsOver || width != pictureWidth || height != pictureHeight) return false;
        ++takes;
        buffer.swap(picture);
        picture.clear();
        pictureWidth = pictureHeight = 0;
        return true;
    }

    void showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed) override
    {
        ++showCount;
        lastChanged.assign(changed.begin(), changed.end());
        lastWasWhole = changed.empty();
        if (changed.empty()) {
            ++wholeUploads;
            screenWidth = width;
            screenHeight = height;
            screen.assign(src, src + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            uploadedPixels += static_cast<long long>(width) * height;
            return;
        }
        // A partial upload only makes sense onto a screen of the same size.
        if (width != screenWidth || height != screenHeight)
            throw std::logic_error("partial upload onto a screen of another size");
        for (const Region& r : changed) {
            if (r.empty()) continue;
            if (r.x0 < 0 || r.y0 < 0 || r.x1 > width || r.y1 > height)
                throw std::logic_error("changed region outside the buffer");
            for (int y = r.y0; y < r.y1; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * width;
                std::copy(src + row + r.x0, src + row + r.x1, screen.begin() + static_cast<std::ptrdiff_t>(row + r.x0));
            }
            uploadedPixels += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
        }
    }
};

} // namespace quillmere
