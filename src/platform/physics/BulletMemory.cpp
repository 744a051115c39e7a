#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace eng::physics::detail {

namespace {

// Each block starts with a header of this size (which keeps the caller's part 16-byte aligned, as
// Bullet asks) holding its size class.
constexpr size_t kHeader = 16;
constexpr size_t kSmallest = 32;      // class 0; class i holds kSmallest << i bytes
constexpr int kClasses = 12;          // up to 64 KiB
constexpr uint32_t kDirect = 0xffff;  // larger blocks, straight from the C library

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;  // engines may run on other threads
    std::array<FreeBlock*, kClasses> heads{};
    size_t kept = 0;
};

Lists& lists() {
    static Lists* l = new Lists;  // never destroyed: Bullet may free during static destruction
    return *l;
}

int sizeClass(size_t n) {
    size_t cap = kSmallest;
    for (int c = 0; c < kClasses; ++c, cap <<= 1)
        if (n <= cap) return c;
    return -1;
}

void* allocate(size_t n, int alignment) {
    if (alignment > static_cast<int>(kHeader)) std::abort();  // Bullet asks for 16 at most
    const int c = sizeClass(n);
    if (c >= 0) {
        Lists& l = lists();
        std::lock_guard<std::mutex> hold(l.lock);
        if (FreeBlock* b = l.heads[size_t(c)]) {
            l.heads[size_t(c)] = b->next;
            --l.kept;
            return b;
        }
    }
    const size_t room = c >= 0 ? kSmallest << c : n;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + room));
    if (!raw) return nullptr;
    *reinterpret_cast<uint32_t*>(raw) = c >= 0 ? static_cast<uint32_t>(c) : kDirect;
    return raw + kHeader;
}

void release(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    const uint32_t c = *reinterpret_cast<const uint32_t*>(raw);
    if (c == kDirect) {
        std::free(raw);
        return;
    }
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = l.heads[c];
    l.heads[c] = b;
    ++l.kept;
}

void* allocateUnaligned(size_t n) {
    return allocate(n, static_cast<int>(kHeader));
}

}  // namespace

void installBulletMemory() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(allocate, release);
        btAlignedAllocSetCustom(allocateUnaligned, release);
        return true;
    }();
    (void)installed;
}

size_t bulletMemoryKeptBlocks() {
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    return l.kept;
}

}  // namespace eng::physics::detail
