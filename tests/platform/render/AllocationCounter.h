#pragma once
// Heap allocations made by this test program so far, through any form of operator new.

namespace render_test {
long allocationCount();
}
