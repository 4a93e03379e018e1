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

}  // namespace rt
