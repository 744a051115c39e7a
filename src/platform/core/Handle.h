#pragma once
// Generational handles: a slot index and a generation. Zero generation means none. Generations come
// from one counter for the whole process, so a handle matches only the object or component it was
// made for: once that is destroyed the handle reads as empty, even after its slot is reused, and a
// handle kept from an engine that is gone reads as empty in every later engine.
#include <cstdint>
#include <functional>

namespace eng {

struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool isNull() const { return gen == 0; }
    constexpr bool operator==(const Handle&) const = default;
};

// The next generation for a slot being filled; never zero. It repeats only after 2^32 objects and
// components have been made in one process.
uint32_t nextGeneration();

}  // namespace eng

template <>
struct std::hash<eng::Handle> {
    size_t operator()(const eng::Handle& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.gen) << 32) | h.index);
    }
};
