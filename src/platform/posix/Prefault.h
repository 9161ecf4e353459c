// Makes memory resident before it is first written: one system call for a
// whole block instead of a page fault per 4 KiB, which in a virtual machine
// can cost ten times what the memory's first write does. The contents stay
// as they are.
#pragma once

#include <cstddef>

namespace quillmere {

// Every page that lies wholly inside [data, data + bytes), resident and
// writable. Where the system cannot do that in one call, each page is
// rewritten with its own first byte instead: the old fault per page.
void prefaultForWriting(void* data, std::size_t bytes);

// Fresh memory for pixels, about to be written: asked for as huge pages where
// the kernel offers them (a picture then faults in a few dozen times, not
// thousands, and the engine's scattered rows miss the TLB less), then made
// resident as prefaultForWriting does.
void prefaultPixelsForWriting(void* data, std::size_t bytes);

} // namespace quillmere
