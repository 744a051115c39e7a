#pragma once
// Heap allocations made by the calling thread so far, counted two ways. Linked into a test or
// benchmark program as an object library: the replaced allocation functions exist once per program
// and forward to the C library's own allocator.

#include <string>

namespace testsupport {

// False under the sanitizers, which must own the allocation functions themselves; tests that count
// allocations skip there.
bool countingAllocations();
// Every operator new of this thread: what C++ code (ours and the C++ libraries') allocates. A
// window's frame is measured by this one, since the GL driver allocates by itself.
long allocationCount();
// Every malloc, calloc, realloc and aligned allocation of this thread, whoever asks (operator new,
// the C library, SQLite, Bullet, a driver).
long mallocCount();

// Records the call stacks of the next `n` allocations of this thread (those mallocCount counts), so
// that a test can tell where an allocation it did not expect comes from.
void traceAllocations(int n);
// The stacks recorded since, one paragraph per allocation, each frame with its function and source
// line where the program's debug information has them (through addr2line). Stops recording.
std::string tracedAllocations();

}  // namespace testsupport
