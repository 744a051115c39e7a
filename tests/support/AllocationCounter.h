#pragma once
// Heap allocations made by the calling thread so far: every malloc, calloc, realloc and aligned
// allocation, whoever asks (operator new, the C library, SQLite, the GL driver). Linked into a test
// or benchmark program as an object library: the replaced allocation functions exist once per
// program and forward to the C library's own allocator.

namespace testsupport {

// False under the sanitizers, which must own the allocation functions themselves; tests that count
// allocations skip there.
bool countingAllocations();
long allocationCount();

}  // namespace testsupport
