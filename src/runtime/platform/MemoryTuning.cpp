#include "runtime/platform/MemoryTuning.h"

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

bool giveBackFreedMemory(std::size_t atLeast) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Counting the free blocks walks the heaps' free lists only, far cheaper than the trim.
    if (mallinfo2().fordblks < atLeast)
        return false;
    return malloc_trim(0) != 0;
#else
    (void)atLeast;
    return false;
#endif
}

}  // namespace rt
