// Replaces the global allocation functions to count them. Kept in its own file so that the compiler
// never sees a matching new and delete inlined into one function.

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}

long testsupport::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
bool testsupport::countingAllocations() {
    return false;
}
#else
bool testsupport::countingAllocations() {
    return true;
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
