#include "platform/core/EngineLocal.h"

#include <gtest/gtest.h>

#include <optional>

using namespace eng;

namespace {

struct Counter {
    explicit Counter(Engine&) { ++alive; }
    ~Counter() { --alive; }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int value = 0;
    static inline int alive = 0;
};

TEST(EngineLocal, OneInstancePerEngineGoneWithItsEngine) {
    std::optional<Engine> e;
    e.emplace();
    EXPECT_EQ(EngineLocal<Counter>::find(*e), nullptr);
    EngineLocal<Counter>::of(*e).value = 7;
    EXPECT_EQ(EngineLocal<Counter>::of(*e).value, 7);
    {
        Engine other;
        EXPECT_EQ(EngineLocal<Counter>::of(other).value, 0) << "each engine has its own";
        EXPECT_EQ(Counter::alive, 2);
    }
    EXPECT_EQ(Counter::alive, 1);
    Engine* first = &*e;
    e.reset();
    EXPECT_EQ(Counter::alive, 0);
    // A new engine in the same storage must not inherit the old state.
    e.emplace();
    ASSERT_EQ(&*e, first);
    EXPECT_EQ(EngineLocal<Counter>::find(*e), nullptr);
    EXPECT_EQ(EngineLocal<Counter>::of(*e).value, 0);
}

}  // namespace
