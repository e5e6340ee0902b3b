#include "common/FreedMemory.h"

#include <malloc.h>

// Called once at start, before any other thread exists: mallopt's settings are not guarded against a second thread.
// NOLINTBEGIN(concurrency-mt-unsafe)
void KeepFreedMemoryForReuse() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Blocks over the largest threshold glibc takes (32 MiB) would still be mapped afresh each time: the layout
    // of a line of a megabyte is one of 33 MiB, made again at every key. None are mapped; when the heap cannot
    // grow, glibc maps one anyway.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}
// NOLINTEND(concurrency-mt-unsafe)
