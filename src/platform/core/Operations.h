#pragma once
// Operations of component types called by name (messages, delayed calls, UI wiring, scenario steps):
// a name with its lookup key, how an operation is called, and the index of a type's operations.
// Kept light, so that a message sent by name is looked up and called inline where it is sent.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Value.h"

namespace eng {

class Component;

// An operation's name and its lookup key: the name's length and two words read from its start and
// end, which hold all of a name of up to 16 characters. The key is computed where the name is made,
// at compile time for a literal at a call site, so that finding the operation compares a few words
// and reads no string.
class OpName {
  public:
    constexpr OpName(const char* s) : OpName(std::string_view(s)) {}  // NOLINT: names convert implicitly
    constexpr OpName(std::string_view s) : text_(s) {                 // NOLINT
        const char* p = s.data();
        const size_t n = s.size();
        if (n >= 8) {
            head_ = word(p, 8);
            tail_ = word(p + n - 8, 8);
        } else if (n >= 4) {
            head_ = word(p, 4);
            tail_ = word(p + n - 4, 4);
        } else if (n > 0) {
            head_ = static_cast<uint8_t>(p[0]);
            tail_ = uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 | static_cast<uint8_t>(p[n - 1]);
        }
    }
    OpName(const std::string& s) : OpName(std::string_view(s)) {}  // NOLINT

    constexpr std::string_view text() const { return text_; }
    constexpr size_t size() const { return text_.size(); }
    constexpr uint64_t head() const { return head_; }
    constexpr uint64_t tail() const { return tail_; }
    // Whether the key alone tells the name apart from every other.
    constexpr bool keyIsWhole() const { return text_.size() <= 16; }

  private:
    // The bytes in the order of a little-endian load, on any machine; compilers make it one load.
    static constexpr uint64_t word(const char* p, int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t{static_cast<uint8_t>(p[i])} << (8 * i);
        return v;
    }

    std::string_view text_;
    uint64_t head_ = 0, tail_ = 0;
};

// How an operation is called: a plain function and the member it calls, held in place (no
// allocation, one indirect call before the member's own).
class OpCall {
  public:
    OpCall() = default;
    template <class F>
    requires(std::is_trivially_copyable_v<F> && sizeof(F) <= 16 && alignof(F) <= 8) explicit OpCall(F f)
        : thunk_([](const void* fn, Component& c, const Value& v) { (*static_cast<const F*>(fn))(c, v); }) {
        ::new (static_cast<void*>(fn_)) F(f);
    }
    void operator()(Component& c, const Value& v) const { thunk_(fn_, c, v); }
    explicit operator bool() const { return thunk_ != nullptr; }

  private:
    void (*thunk_)(const void*, Component&, const Value&) = nullptr;
    alignas(8) unsigned char fn_[16] = {};
};

struct OpInfo {
    std::string name;
    ValueKind arg = ValueKind::None;
    OpCall call;
};

// A type's operations by name. A few are scanned in a row; more go in an open-addressed table. No
// allocation, no division, no library call for a name of up to 16 characters.
class OpIndex {
    struct Slot {
        const OpInfo* op = nullptr;
        uint64_t head = 0, tail = 0, size = 0;
        bool matches(const OpName& n) const {
            return head == n.head() && tail == n.tail() && size == n.size() &&
                   (n.keyIsWhole() || op->name == n.text());
        }
    };

  public:
    // From a map of names to operations that outlives the index.
    template <class Map>
    void rebuild(const Map& all) {
        slots_.clear();
        hashed_ = all.size() > kScanned;
        if (!hashed_) {
            for (const auto& [name, op] : all) slots_.push_back(slot(op));
            return;
        }
        size_t cap = 16;
        while (cap < all.size() * 2) cap *= 2;
        slots_.assign(cap, Slot{});
        for (const auto& [name, op] : all) {
            size_t i = hash(op.name) & (cap - 1);
            while (slots_[i].op) i = (i + 1) & (cap - 1);
            slots_[i] = slot(op);
        }
    }
    const OpInfo* find(const OpName& n) const {
        if (hashed_) return findHashed(n);
        for (const Slot& s : slots_)
            if (s.matches(n)) return s.op;
        return nullptr;
    }

  private:
    [[gnu::noinline]] const OpInfo* findHashed(const OpName& n) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash(n) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (!s.op) return nullptr;
            if (s.matches(n)) return s.op;
        }
    }
    static Slot slot(const OpInfo& op) {
        const OpName n(op.name);
        return {&op, n.head(), n.tail(), n.size()};
    }
    static size_t hash(const OpName& n) {
        const uint64_t h = n.head() * 0x9E3779B97F4A7C15ull ^ (n.tail() + n.size()) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29));
    }

    static constexpr size_t kScanned = 8;
    std::vector<Slot> slots_;
    bool hashed_ = false;
};

namespace detail {
// Both in the engine: the argument converted to the operation's kind, and the logging of what an
// operation threw (the engine's frame goes on).
bool callConverted(Component& c, const OpInfo& op, const Value& arg);
void reportOpException(Component& c, const OpInfo& op);
}  // namespace detail

// Calls a looked-up operation; false when the argument does not fit it. An argument of the expected
// kind (or any, for an operation without one) passes as it is.
inline bool callOp(Component& c, const OpInfo& op, const Value& arg) {
    if (op.arg == ValueKind::None || kindOf(arg) == op.arg) [[likely]] {
        try {
            op.call(c, arg);
        } catch (...) {
            detail::reportOpException(c, op);
        }
        return true;
    }
    return detail::callConverted(c, op, arg);
}

}  // namespace eng
