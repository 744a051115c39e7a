// Replaces the global operator new and the C allocation functions of the program to count them per
// thread. The C functions forward to the C library's allocator under its internal names (glibc
// supports replacing malloc this way, and the memory stays glibc's, so anything may free it);
// operator new allocates through them. The counts live in thread-local integers of the program
// itself, which need no allocation to reach. Kept in its own file so that the compiler never sees a
// matching new and delete inlined into one function.

#include "support/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
bool testsupport::countingAllocations() {
    return false;
}
long testsupport::allocationCount() {
    return 0;
}
long testsupport::mallocCount() {
    return 0;
}
#else

#include <errno.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
thread_local long tNews = 0;
thread_local long tMallocs = 0;
}  // namespace

bool testsupport::countingAllocations() {
    return true;
}
long testsupport::allocationCount() {
    return tNews;
}
long testsupport::mallocCount() {
    return tMallocs;
}

void* operator new(std::size_t n) {
    ++tNews;
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete[](void* p) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    free(p);
}

extern "C" {

void* malloc(size_t n) noexcept {
    ++tMallocs;
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) noexcept {
    ++tMallocs;
    return __libc_calloc(count, n);
}
// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* p, size_t n) noexcept {
    if (n != 0 || !p) ++tMallocs;
    return __libc_realloc(p, n);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t n) noexcept {
    ++tMallocs;
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    ++tMallocs;
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++tMallocs;
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    ++tMallocs;
    return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}
void* pvalloc(size_t n) noexcept {
    ++tMallocs;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return __libc_memalign(page, (n + page - 1) / page * page);
}

}  // extern "C"

#endif
