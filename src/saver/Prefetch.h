// A hint to bring a cache line in before the ripple engine's hot loops need
// it: the compiler's builtin where there is one (GCC, Clang), nothing
// otherwise. It changes speed only, never a result.
#pragma once

namespace quillmere {

inline void prefetchForReading([[maybe_unused]] const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 0);
#endif
}

inline void prefetchForWriting([[maybe_unused]] const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#endif
}

} // namespace quillmere
