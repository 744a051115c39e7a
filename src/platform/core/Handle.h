#pragma once
// Generational handles: a slot index and a generation. Zero generation means none. A handle whose
// target was destroyed reads as empty, even after its slot is reused.
#include <cstdint>
#include <functional>

namespace eng {

struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool isNull() const { return gen == 0; }
    constexpr bool operator==(const Handle&) const = default;
};

}  // namespace eng

template <>
struct std::hash<eng::Handle> {
    size_t operator()(const eng::Handle& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.gen) << 32) | h.index);
    }
};
