/*
 * Checks state attached to an engine from outside: it is made by the first get, which also runs
 * the install callback, and is destroyed with its engine.
 */
#include "platform/core/EngineLocal.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct Counter {
    int frames = 0;
    static inline int alive = 0;
    Counter() { ++alive; }
    ~Counter() { --alive; }
};

Counter& counterOf(Engine& e) {
    // The hook keeps a reference to the Counter, so the state must stay in place while the engine
    // can still run hooks.
    return EngineLocal<Counter>::get(
        e, [](Engine& en, Counter& c) { en.lateHooks().add([&c] { ++c.frames; }); });
}

TEST(EngineLocal, StateIsPerEngineInstalledOnceAndDiesWithItsEngine) {
    {
        Engine a;
        Engine b;
        a.makeCurrent();
        Counter& ca = counterOf(a);
        EXPECT_EQ(&counterOf(a), &ca) << "created once";
        EXPECT_EQ(EngineLocal<Counter>::find(b), nullptr);
        a.step(1 / 60.f);
        a.step(1 / 60.f);
        EXPECT_EQ(ca.frames, 2) << "the install hook was added once";
        // Two engines exist but one Counter, because find does not create state for b.
        EXPECT_EQ(Counter::alive, 1);
        a.quit();  // quitting runs the hooks but keeps the state
        EXPECT_EQ(EngineLocal<Counter>::find(a), &ca);
    }
    EXPECT_EQ(Counter::alive, 0);
    // A new engine, possibly at the same address, starts afresh.
    Engine c;
    c.makeCurrent();
    EXPECT_EQ(EngineLocal<Counter>::find(c), nullptr);
    EXPECT_EQ(counterOf(c).frames, 0);
}

}  // namespace
