// Replaces the C allocation functions of the program to count them per thread, forwarding each to
// the C library's allocator under its internal name (glibc supports replacing malloc this way; the
// memory stays glibc's, so anything may free it). operator new allocates through malloc and is
// counted with it. The count lives in a thread-local integer of the program itself, which needs no
// allocation to reach.

#include "support/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
bool testsupport::countingAllocations() {
    return false;
}
long testsupport::allocationCount() {
    return 0;
}
#else

#include <errno.h>
#include <unistd.h>

#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
thread_local long tAllocations = 0;
}

bool testsupport::countingAllocations() {
    return true;
}
long testsupport::allocationCount() {
    return tAllocations;
}

extern "C" {

void* malloc(size_t n) noexcept {
    ++tAllocations;
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) noexcept {
    ++tAllocations;
    return __libc_calloc(count, n);
}
// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* p, size_t n) noexcept {
    if (n != 0 || !p) ++tAllocations;
    return __libc_realloc(p, n);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t n) noexcept {
    ++tAllocations;
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    ++tAllocations;
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++tAllocations;
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    ++tAllocations;
    return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}
void* pvalloc(size_t n) noexcept {
    ++tAllocations;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return __libc_memalign(page, (n + page - 1) / page * page);
}

}  // extern "C"

#endif
