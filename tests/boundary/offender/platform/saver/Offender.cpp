// A core file that includes a face's header by its folder.
#include "saver/frmMain.h"
#include "platform/qt/SaverWindow.h"
