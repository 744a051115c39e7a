#pragma once
// Heap allocations made by this test program so far, through any form of operator new.

namespace render_test {
// False under the address sanitizer, which must own the allocation functions itself: the GL driver
// it loads allocates through the sanitizer's operator new and frees through the program's delete.
bool countingAllocations();
long allocationCount();
}  // namespace render_test
