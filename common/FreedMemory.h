// Large freed blocks kept by the allocator for reuse.
#pragma once

// A calculation, and every keystroke in a long document, builds and drops buffers the size of the document.
// glibc hands blocks of more than 128 KiB back to the system at once, and the kernel then faults the next one in
// page by page, which costs more than using it. Called first thing in main().
void KeepFreedMemoryForReuse();
