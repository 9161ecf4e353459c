// Which picture read ahead may serve a load, and when a host lets go of the
// pictures it holds. Both faces read pictures ahead on a worker (the next
// one a few ticks before its change, the first one while the window is
// made); this is the one rule for what they may then hand the engine.
#pragma once

#include <string>

#include "base/FitRule.h"
#include "base/Pixel.h"
#include "saver/PictureFile.h"

namespace quillmere {

// What a picture was, or is to be, read for.
struct PictureRequest {
    std::string path;
    long long maxPixels = 0;
    FitRule fit;
};

enum class AheadServes {
    No,           // read the file again
    AsRead,       // the picture read ahead is the one wanted
    AfterFitting, // it is, once fitted by the wanted fit: no second read
};

// A picture read ahead for `ahead` serves a load of `wanted` when it is the
// same file under the same limit, read with the same fit, or read before any
// fit was known (the first picture, named before the screen and the settings
// were): that one is fitted, not read again. It serves one load only: the
// load that takes it lets it go.
AheadServes aheadServes(const PictureRequest& ahead, const PictureRequest& wanted);

// PictureSurface::readPicture over PicBack. The engine reads the picture
// once, right after it is loaded and fitted; nothing reads PicBack again
// before the next load, so the read lets it go rather than hold a second
// copy of a screen-sized picture.
bool readAndLetGo(PicBack& picBack, Pixel* dst, int width, int height);

} // namespace quillmere
