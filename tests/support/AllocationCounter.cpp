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
void testsupport::traceAllocations(int) {}
std::string testsupport::tracedAllocations() {
    return {};
}
#else

#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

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

// Stacks of traced allocations, in fixed storage: recording one allocates nothing.
constexpr int kMaxTraced = 16;
constexpr int kDepth = 28;
struct Stack {
    void* frames[kDepth];
    int depth;
};
thread_local Stack tStacks[kMaxTraced];
thread_local int tTraced = 0;
thread_local int tTraceLeft = 0;
thread_local bool tTracing = false;

[[gnu::noinline]] void record() {
    tTracing = true;
    Stack& s = tStacks[tTraced++];
    s.depth = backtrace(s.frames, kDepth);
    --tTraceLeft;
    tTracing = false;
}

// An allocation of this thread: counted, and its stack recorded while tracing.
inline void counted() {
    ++tMallocs;
    if (tTraceLeft > 0 && !tTracing) [[unlikely]]
        record();
}

struct Frame {
    std::string module;  // for addr2line
    uintptr_t offset = 0;
    std::string text;
};

// Function and source line of each frame, one addr2line run per module.
void symbolise(std::vector<std::vector<Frame> >& stacks) {
    std::map<std::string, std::vector<Frame*> > byModule;
    for (auto& s : stacks)
        for (Frame& f : s)
            if (!f.module.empty()) byModule[f.module].push_back(&f);
    for (auto& [module, frames] : byModule) {
        std::string cmd = "addr2line -C -f -e '" + module + "'";
        char hex[32];
        for (const Frame* f : frames) {
            std::snprintf(hex, sizeof hex, " 0x%zx", size_t(f->offset));
            cmd += hex;
        }
        cmd += " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) continue;
        char fn[4096], where[4096];
        for (Frame* f : frames) {
            if (!std::fgets(fn, sizeof fn, p) || !std::fgets(where, sizeof where, p)) break;
            std::string a = fn, b = where;
            while (!a.empty() && a.back() == '\n') a.pop_back();
            while (!b.empty() && b.back() == '\n') b.pop_back();
            if (a != "??") f->text = a + (b.rfind("??", 0) == 0 ? "" : " at " + b);
        }
        pclose(p);
    }
}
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

void testsupport::traceAllocations(int n) {
    // The first stack walk loads the unwinder, which allocates: done here, before anything counts.
    tTracing = true;
    void* warm[2];
    backtrace(warm, 2);
    tTracing = false;
    tTraced = 0;
    tTraceLeft = n < kMaxTraced ? n : kMaxTraced;
}

std::string testsupport::tracedAllocations() {
    tTraceLeft = 0;
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = len > 0 ? std::string(self, size_t(len)) : std::string();
    std::vector<std::vector<Frame> > stacks;
    for (int i = 0; i < tTraced; ++i) {
        const Stack& s = tStacks[i];
        auto& out = stacks.emplace_back();
        // The first two frames are the recording and the allocation function.
        for (int j = 2; j < s.depth; ++j) {
            Frame f;
            Dl_info info{};
            const auto addr = reinterpret_cast<uintptr_t>(s.frames[j]);
            if (dladdr(s.frames[j], &info) && info.dli_fbase) {
                const std::string name = info.dli_fname ? info.dli_fname : "";
                // The program itself may be named as it was started, or not at all.
                f.module = name.find(".so") == std::string::npos ? program : name;
                f.offset =
                    addr - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;  // the call, not the return
            }
            char hex[48];
            std::snprintf(hex, sizeof hex, "%p", s.frames[j]);
            f.text = f.module.empty() ? hex : f.module + " +" + hex;
            out.push_back(std::move(f));
        }
    }
    symbolise(stacks);
    std::string text;
    for (size_t i = 0; i < stacks.size(); ++i) {
        text += "allocation " + std::to_string(i + 1) + ":\n";
        bool top = true;  // the allocation functions themselves say nothing
        for (const Frame& f : stacks[i]) {
            if (f.text.rfind("testing::", 0) == 0) break;  // the test framework below the test
            if (top && (f.text.rfind("malloc", 0) == 0 || f.text.rfind("operator new", 0) == 0)) continue;
            top = false;
            text += "  " + f.text + "\n";
        }
    }
    tTraced = 0;
    return text;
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
    counted();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) noexcept {
    counted();
    return __libc_calloc(count, n);
}
// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* p, size_t n) noexcept {
    if (n != 0 || !p) counted();
    return __libc_realloc(p, n);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t n) noexcept {
    counted();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    counted();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    counted();
    return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}
void* pvalloc(size_t n) noexcept {
    counted();
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return __libc_memalign(page, (n + page - 1) / page * page);
}

}  // extern "C"

#endif
