#include "HeapWarmer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/Pixel.h"
#include "platform/posix/Prefault.h"

namespace quillmere {

namespace {

// Touches every page of a heap block, as huge pages where the kernel allows.
void* warmHeapBlock(void* block, std::size_t bytes)
{
    prefaultPixelsForWriting(block, bytes);
    return block;
}

} // namespace

void HeapWarmer::warmForWorkBuffer(int width, int height)
{
    std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
                        sizeof(Pixel);
    if (bytes < (2u << 20))
        return;
    release();
    // Taken from the heap here, on the thread whose arena the buffers come
    // from; only the touching runs elsewhere. The slack covers the heap's
    // own header on the buffer, without which it would not fit.
    bytes += 64u << 10;
    void* block = std::malloc(bytes);
    if (!block)
        return;
    m_block = std::async(std::launch::async, [block, bytes] { return warmHeapBlock(block, bytes); });
}

void HeapWarmer::release()
{
    if (m_block.valid())
        std::free(m_block.get());
}

} // namespace quillmere
