// A core file that breaks the boundary, so the check is seen to fail.
#include <vector>
#include "platform/MidiPlayer.h"
  #  include <unistd.h>
