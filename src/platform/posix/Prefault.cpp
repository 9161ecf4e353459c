#include "platform/posix/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace quillmere {

void prefaultForWriting(void* data, std::size_t bytes)
{
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (data == nullptr || end <= first)
        return;
#ifdef MADV_POPULATE_WRITE
    if (::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // Kernels before 5.14.
    for (std::uintptr_t p = first; p < end; p += page) {
        auto* byte = reinterpret_cast<volatile char*>(p);
        *byte = *byte;
    }
}

} // namespace quillmere
