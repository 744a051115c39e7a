#pragma once
// Bullet's memory, kept from use to use: Bullet allocates whenever two objects start to overlap
// (a compound body's child algorithms, a new manifold once its pool is full) and frees when they
// part, so figures walking past the scenery would allocate in every steady frame. Blocks up to
// 64 KiB go back to a free list of their size class instead of to the C library, and the next
// overlap takes them from there.
#include <cstddef>

namespace eng::physics::detail {

// Routes Bullet's allocations through the kept lists. Done once, while the program starts, before
// Bullet allocates anything (a block must be freed by the allocator that made it).
void installBulletMemory();

// Blocks on the free lists now, for tests.
size_t bulletMemoryKeptBlocks();

}  // namespace eng::physics::detail
