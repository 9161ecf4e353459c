// One picture read as the saver's decode-ahead reads it: the file at argv[1]
// through this system's codec, fitted as "fit large pictures" fits it to a
// screen of argv[2] x argv[3]. Prints the read's milliseconds and the size
// it came out at; bench/big_photo.sh runs it for an old and a new build and
// measures each process's peak memory around it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <objbase.h>

#include "WicPicture.h"
using Codec = quillmere::win32::WicPictureCodec;
#else
#include "PictureDecoder.h"
using Codec = quillmere::QtPictureCodec;
#endif

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE SCREEN_WIDTH SCREEN_HEIGHT\n", argv[0]);
        return 2;
    }
#ifdef _WIN32
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
#endif
    // The saver's own limit (what the buffers can describe).
    constexpr long long kMaxPixels = 536870911;
    const quillmere::FitRule fit{true, false, std::atoi(argv[2]), std::atoi(argv[3])};
    const auto start = std::chrono::steady_clock::now();
    const quillmere::Picture p = quillmere::readPictureFile(Codec{}, argv[1], kMaxPixels, fit);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!p.ok()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], p.error.c_str());
        return 1;
    }
    const quillmere::Pixel& first = p.pixels.back(); // the top-right pixel
    std::printf("read_ms=%.1f size=%dx%d top_right=%d,%d,%d\n", ms, p.width, p.height, first.red, first.green,
                first.blue);
    return 0;
}
