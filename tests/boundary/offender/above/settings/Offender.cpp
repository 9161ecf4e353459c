// A core file that includes a header of a folder above its own.
#include "base/Pixel.h"
#include "saver/frmMain.h"
