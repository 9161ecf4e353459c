/*
 * Decides if a picture read ahead serves a load, and empties PicBack once it is read.
 */
#include "saver/PictureAhead.h"

namespace quillmere {

AheadServes aheadServes(const PictureRequest& ahead, const PictureRequest& wanted)
{
    if (ahead.path != wanted.path || ahead.maxPixels != wanted.maxPixels)
        return AheadServes::No;
    if (ahead.fit == wanted.fit)
        return AheadServes::AsRead;
    // Pixels already scaled cannot give another fit its full-size source.
    return ahead.fit.scales() ? AheadServes::No : AheadServes::AfterFitting;
}

bool readAndLetGo(PicBack& picBack, Pixel* dst, int width, int height)
{
    const bool read = picBack.read(dst, width, height);
    picBack.release();
    return read;
}

} // namespace quillmere
