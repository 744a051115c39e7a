#pragma once
// Heap allocations made by this test program so far, through any form of operator new. Linked into
// a test program as an object library: the replaced allocation functions exist once per program.

namespace testsupport {

// False under the address sanitizer, which must own the allocation functions itself (the GL driver
// allocates through the sanitizer's operator new and frees through the program's delete); tests
// that count allocations skip there.
bool countingAllocations();
long allocationCount();

}  // namespace testsupport
