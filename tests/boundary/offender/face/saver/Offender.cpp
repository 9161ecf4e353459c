// A core file that includes a face's header through the face's include path.
#include "settings/Settings.h"
#include "SaverWindow.h"
