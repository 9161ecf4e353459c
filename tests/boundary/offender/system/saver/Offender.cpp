// A core file that includes an operating system's header.
#include <vector>
  #  include <unistd.h>
