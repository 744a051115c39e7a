#pragma once
// What a component is, known without dynamic_cast: every registered component type has a dense
// index, and (from its first instance on) the set of registered types its instances are: itself and
// its registered bases. References and component lookups check a component's type through it.
#include <cstdint>
#include <vector>

namespace eng {

struct TypeInfo;

struct TypeKinds {
    uint32_t index = 0;  // in registration order
    // Bit i: an instance of this type is an instance of the registered type of index i. Valid while
    // `epoch` equals detail::typeEpoch; a type registered later makes it stale until recomputed.
    std::vector<uint64_t> bits;
    uint64_t epoch = 0;

    bool has(uint32_t i) const {
        const size_t word = i >> 6;
        return word < bits.size() && ((bits[word] >> (i & 63)) & 1u) != 0;
    }
};

namespace detail {

// Grows with every registration.
inline uint64_t typeEpoch = 1;

// The registry's entry for T, set when T is registered; null before.
template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
    static inline const TypeKinds* kinds = nullptr;
};

}  // namespace detail
}  // namespace eng
