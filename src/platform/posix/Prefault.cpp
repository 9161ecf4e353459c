#include "platform/posix/Prefault.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace quillmere {

void prefaultForWriting(void* data, std::size_t bytes)
{
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (data == nullptr || end <= first)
        return;
#ifdef MADV_POPULATE_WRITE
    // In steps of 2 MiB: the call holds the process's memory map for its
    // whole length, and another thread (the animating one) that maps or
    // unmaps memory meanwhile would wait for all of it.
    constexpr std::uintptr_t step = 2u << 20;
    std::uintptr_t p = first;
    while (p < end) {
        const std::uintptr_t next = std::min(end, (p + step) & ~(step - 1));
        if (::madvise(reinterpret_cast<void*>(p), next - p, MADV_POPULATE_WRITE) != 0)
            break;
        p = next;
    }
    if (p >= end)
        return;
    first = p;
#endif
    // Kernels before 5.14.
    for (std::uintptr_t q = first; q < end; q += page) {
        auto* byte = reinterpret_cast<volatile char*>(q);
        *byte = *byte;
    }
}

void prefaultPixelsForWriting(void* data, std::size_t bytes)
{
    constexpr std::uintptr_t huge = 2u << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const auto alignedStart = (start + huge - 1) & ~(huge - 1);
    const auto alignedEnd = (start + bytes) & ~(huge - 1);
#ifdef MADV_HUGEPAGE
    if (data != nullptr && alignedEnd > alignedStart)
        ::madvise(reinterpret_cast<void*>(alignedStart), alignedEnd - alignedStart, MADV_HUGEPAGE);
#endif
    prefaultForWriting(data, bytes);
}

} // namespace quillmere
