#include "saver/BlurFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>

namespace quillmere {

namespace {

// Three passes of a box this wide (each way) come close to a Gaussian of
// about 3.5 small pixels: some 55 screen pixels once scaled up, enough that
// nothing of the picture's detail competes with the picture itself.
constexpr int kBoxRadius = 2;
constexpr int kBoxPasses = 3;
// Samples per small pixel and side at most: the blur that follows hides
// what a denser average would add.
constexpr int kMaxSamples = 8;
// The darkening, in 256ths: the fill stays the picture's colours, a step
// behind the picture.
constexpr int kKeep = 192;

using Channels = std::array<std::vector<int>, 3>;

// One box pass along rows (step 1) or columns (step `width`), edges held.
void boxPass(std::vector<int>& c, std::vector<int>& tmp, int width, int height, bool alongRows)
{
    const int n = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    const int stride = alongRows ? 1 : width;
    const int lineStep = alongRows ? width : 1;
    const int span = 2 * kBoxRadius + 1;
    for (int l = 0; l < lines; ++l) {
        const int base = l * lineStep;
        auto at = [&](int i) { return c[static_cast<std::size_t>(base + std::clamp(i, 0, n - 1) * stride)]; };
        int sum = 0;
        for (int i = -kBoxRadius; i <= kBoxRadius; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            tmp[static_cast<std::size_t>(base + i * stride)] = (sum + span / 2) / span;
            sum += at(i + kBoxRadius + 1) - at(i - kBoxRadius);
        }
    }
    c.swap(tmp);
}

// Where small pixel `i` of `count` takes its samples along one side: up to
// kMaxSamples evenly inside its share of the crop, as whole picture pixels.
void samplesOf(int i, int count, double from, double length, int side, std::vector<int>& out)
{
    const double cell = length / count;
    const int n = std::clamp(static_cast<int>(std::ceil(cell)), 1, kMaxSamples);
    out.clear();
    for (int k = 0; k < n; ++k) {
        const double at = from + (i + (k + 0.5) / n) * cell;
        out.push_back(std::clamp(static_cast<int>(std::floor(at)), 0, side - 1));
    }
}

} // namespace

CropRect coverCrop(int picW, int picH, int screenW, int screenH)
{
    if (picW <= 0 || picH <= 0 || screenW <= 0 || screenH <= 0)
        return {};
    // The side that is the smaller share of its screen side is kept whole.
    if (static_cast<long long>(picW) * screenH >= static_cast<long long>(picH) * screenW) {
        const double w = static_cast<double>(picH) * screenW / screenH;
        return {(picW - w) / 2, 0, w, static_cast<double>(picH)};
    }
    const double h = static_cast<double>(picW) * screenH / screenW;
    return {0, (picH - h) / 2, static_cast<double>(picW), h};
}

bool coversScreen(int picW, int picH, int screenW, int screenH)
{
    return picW >= screenW && picH >= screenH;
}

FillImage blurredCover(std::span<const Pixel> picture, int picW, int picH, int screenW, int screenH)
{
    if (picW <= 0 || picH <= 0 || screenW <= 0 || screenH <= 0 ||
        picture.size() < static_cast<std::size_t>(picW) * static_cast<std::size_t>(picH))
        return {};
    const int w = std::max(1, (screenW + kFillShrink / 2) / kFillShrink);
    const int h = std::max(1, (screenH + kFillShrink / 2) / kFillShrink);
    // The crop is centred, so it is the same counted from the top or from
    // the bottom: rows are taken as the buffer holds them.
    const CropRect crop = coverCrop(picW, picH, screenW, screenH);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    FillImage out;
    Channels c;
    try {
        for (auto& ch : c)
            ch.assign(count, 0);
        out.pixels.resize(count);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::vector<std::vector<int>> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        samplesOf(x, w, crop.x, crop.width, picW, columns[static_cast<std::size_t>(x)]);
    std::vector<int> rows;
    for (int y = 0; y < h; ++y) {
        samplesOf(y, h, crop.y, crop.height, picH, rows);
        for (int x = 0; x < w; ++x) {
            const auto& cols = columns[static_cast<std::size_t>(x)];
            long long b = 0, g = 0, r = 0;
            for (const int sy : rows) {
                const Pixel* line = picture.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(picW);
                for (const int sx : cols) {
                    b += line[sx].blue;
                    g += line[sx].green;
                    r += line[sx].red;
                }
            }
            const long long n = static_cast<long long>(rows.size() * cols.size());
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            c[0][i] = static_cast<int>((b + n / 2) / n);
            c[1][i] = static_cast<int>((g + n / 2) / n);
            c[2][i] = static_cast<int>((r + n / 2) / n);
        }
    }
    std::vector<int> tmp(count);
    for (auto& ch : c) {
        for (int pass = 0; pass < kBoxPasses; ++pass) {
            boxPass(ch, tmp, w, h, true);
            boxPass(ch, tmp, w, h, false);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto dark = [](int v) { return static_cast<std::uint8_t>((v * kKeep + 128) >> 8); };
        out.pixels[i] = Pixel{dark(c[0][i]), dark(c[1][i]), dark(c[2][i]), 255};
    }
    out.width = w;
    out.height = h;
    return out;
}

FillImage scaledUp(const FillImage& small, int width, int height)
{
    if (small.empty() || width <= 0 || height <= 0)
        return {};
    FillImage out;
    try {
        out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // Each side's source pixels and weight (of 256), once: pixel centres
    // meet pixel centres, the outer halves hold the edge.
    struct Tap {
        int lo, hi, w;
    };
    auto taps = [](int to, int from) {
        std::vector<Tap> t(static_cast<std::size_t>(to));
        for (int i = 0; i < to; ++i) {
            const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
            const int lo = static_cast<int>(at);
            t[static_cast<std::size_t>(i)] = {lo, std::min(lo + 1, from - 1),
                                              static_cast<int>(std::lround((at - lo) * 256))};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(width, small.width);
    const std::vector<Tap> ys = taps(height, small.height);
    const auto sw = static_cast<std::size_t>(small.width);
    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        const Pixel* a = small.pixels.data() + static_cast<std::size_t>(ty.lo) * sw;
        const Pixel* b = small.pixels.data() + static_cast<std::size_t>(ty.hi) * sw;
        Pixel* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const Tap& tx = xs[static_cast<std::size_t>(x)];
            auto mix = [&](std::uint8_t Pixel::*ch) {
                const int top = (a[tx.lo].*ch) * (256 - tx.w) + (a[tx.hi].*ch) * tx.w;
                const int bottom = (b[tx.lo].*ch) * (256 - tx.w) + (b[tx.hi].*ch) * tx.w;
                return static_cast<std::uint8_t>((top * (256 - ty.w) + bottom * ty.w + (1 << 15)) >> 16);
            };
            dst[x] = Pixel{mix(&Pixel::blue), mix(&Pixel::green), mix(&Pixel::red), 255};
        }
    }
    out.width = width;
    out.height = height;
    return out;
}

FillImage blurFill(std::span<const Pixel> picture, int picW, int picH, int screenW, int screenH)
{
    if (coversScreen(picW, picH, screenW, screenH))
        return {};
    return scaledUp(blurredCover(picture, picW, picH, screenW, screenH), screenW, screenH);
}

} // namespace quillmere
