#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

struct Alpha : Component {
    static constexpr std::string_view kTypeName = "HandleAlpha";
};
struct Beta : Component {
    static constexpr std::string_view kTypeName = "HandleBeta";
};
// A registered base and a type derived from it: references to the base take the derived type.
struct Shape : Component {};
struct Box : Shape {
    static constexpr std::string_view kTypeName = "HandleBox";
};
const bool kRegistered = registerTypes<Alpha, Beta, Shape, Box>();

// A class keeps a reference across engines, as the game's singletons do.
struct Holder {
    static inline Ref<Alpha> instance;
    static inline ObjRef object;
};

// Each case leaves a reference to an Alpha behind and a Beta in the same component slot and a new
// object in the same object slot: the references must read as empty, never as what lives there now.
TEST(Handles, AReferenceToWhatIsGoneReadsEmptyWhateverNowLivesInItsSlot) {
    struct Case {
        const char* what;
        // Runs the case in `now` (current at the end); `keep` makes the Alpha and its object in it.
        std::function<void(Engine& now, const std::function<void(Engine&)>& keep)> run;
    } cases[] = {
        {"kept from an engine that is gone",
         [](Engine& now, auto keep) {
             {
                 Engine first;
                 first.makeCurrent();
                 keep(first);
             }
             now.makeCurrent();
         }},
        {"slot reused after destruction",
         [](Engine& now, auto keep) {
             now.makeCurrent();
             keep(now);
             now.destroy(*Holder::object);
             now.step(1 / 60.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine now;
        Handle kept;
        c.run(now, [&](Engine& e) {
            auto& go = e.createObject("alpha");
            Holder::instance = &go.AddComponent<Alpha>();
            Holder::object = &go;
            kept = Holder::instance.handle();
        });
        auto& other = now.createObject("other");
        auto& beta = other.AddComponent<Beta>();
        ASSERT_EQ(beta.handle().index, kept.index) << "the component slot is taken again";
        ASSERT_EQ(other.handle().index, Holder::object.handle().index) << "and so is the object slot";
        EXPECT_EQ(Holder::instance.get(), nullptr);
        EXPECT_FALSE(Holder::instance);
        EXPECT_FALSE(Holder::object);
        EXPECT_EQ(Ref<Beta>::fromHandle(kept).get(), nullptr)
            << "a handle of the old component is not the new";
        EXPECT_THROW((void)Holder::instance->handle(), MissingReference);
    }
}

TEST(Handles, AReferenceReadsOnlyInTheEngineThatMadeIt) {
    Engine a, b;
    a.makeCurrent();
    auto& go = a.createObject("alpha");
    Ref<Alpha> ref = &go.AddComponent<Alpha>();
    b.makeCurrent();
    b.createObject("other").AddComponent<Beta>();
    EXPECT_FALSE(ref) << "another engine is current";
    a.makeCurrent();
    EXPECT_EQ(ref.get(), go.GetComponent<Alpha>()) << "its own engine is current again";
}

TEST(Handles, AReferenceReadsEmptyWhenItsComponentIsOfAnotherType) {
    Engine e;
    e.makeCurrent();
    auto& go = e.createObject("things");
    auto& beta = go.AddComponent<Beta>();
    auto& box = go.AddComponent<Box>();
    EXPECT_EQ(Ref<Alpha>::fromHandle(beta.handle()).get(), nullptr);
    EXPECT_EQ(Ref<Beta>::fromHandle(beta.handle()).get(), &beta);
    EXPECT_EQ(Ref<Shape>::fromHandle(box.handle()).get(), &box) << "a base reference takes a derived type";
    EXPECT_EQ(Ref<Shape>::fromHandle(beta.handle()).get(), nullptr);
    EXPECT_EQ(Ref<Box>::fromHandle(beta.handle()).get(), nullptr);
}

}  // namespace
