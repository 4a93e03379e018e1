#include "runtime/platform/MemoryTuning.h"

#include <algorithm>
#include <cstdlib>  // says whether this is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void keepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the size of each large block freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

namespace {
bool trimHeaps() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}
}  // namespace

bool giveBackFreedMemory(std::size_t atLeast) {
    // Counting the free blocks walks the heaps' free lists only, far cheaper than the trim.
    return freedHeapBytes() >= atLeast && trimHeaps();
}

std::size_t freedHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

bool FreedMemoryGiver::check() {
    const std::size_t freed = freedHeapBytes();
    m_low = std::min(m_low, freed);
    // Now and then all the same: pages used again and freed between two checks are not seen.
    const bool due = ++m_checks >= kChecksBetweenTrims && freed >= m_worth;
    if (freed < m_low + m_worth && !due)
        return false;
    m_low = freed;
    m_checks = 0;
    return trimHeaps();
}

}  // namespace rt
