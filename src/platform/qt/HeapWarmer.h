// Makes the next pixel buffer cheap to create: takes a heap block the size
// of a picture's WorkBuffer and touches its pages on another core, then
// gives it back to the heap just before the buffers are made, so they reuse
// pages that fault no more (the saver start keeps freed memory in the heap).
#pragma once

#include <cstddef>
#include <future>

namespace quillmere {

class HeapWarmer {
public:
    HeapWarmer() = default;
    ~HeapWarmer() { release(); }
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;

    // Warms the heap for the WorkBuffer of a width x height picture (its
    // OrigBuffer is the decoded picture itself); nothing for small ones,
    // whose pages are few.
    void warmForWorkBuffer(int width, int height);
    // Gives the block back to the heap; call just before the buffers are made.
    void release();

private:
    std::future<void*> m_block;
};

} // namespace quillmere
