/*
 * Checks the process-wide table that links component types to their type infos, and how engine
 * objects use it to add and find components. Five types are registered by a static initialiser
 * before the first test; three more are held back so that tests can register them late, have them
 * refused or leave them unknown. The table is shared by all these tests and nothing here resets
 * it, so what one test adds is still there for the next.
 */
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

struct Listed : Component {
    static constexpr std::string_view kTypeName = "RegistryListed";
    int pings = 0;
    void ping() { ++pings; }
    static void reflect(TypeBuilder<Listed>& b) { b.op("ping", &Listed::ping); }
};
// Claims the name of another type.
struct Impostor : Component {
    static constexpr std::string_view kTypeName = "RegistryListed";
};
// Left out of every list.
struct Forgotten : Component {
    static constexpr std::string_view kTypeName = "RegistryForgotten";
};
struct Unnamed : Component {};

// A base and a type derived from it, registered in that order or the other.
struct Base : Component {};
struct Derived : Base {
    static constexpr std::string_view kTypeName = "RegistryDerived";
};
struct LateBase : Component {};
struct EarlyDerived : LateBase {
    static constexpr std::string_view kTypeName = "RegistryEarlyDerived";
};

// Base goes in ahead of Derived, while EarlyDerived goes in without LateBase, which its own test
// adds later. Adding LateBase here would leave that test nothing to show.
const bool kRegistered = registerTypes<Listed, Unnamed, Base, Derived, EarlyDerived>();

TEST(TypeRegistry, ANameDeclaredByTwoTypesIsAnErrorAndTheFirstKeepsIt) {
    auto& r = TypeRegistry::global();
    try {
        r.add<Impostor>();
        FAIL() << "the second type of that name registered";
    } catch (const DuplicateTypeName& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("RegistryListed"), std::string::npos) << what;
        EXPECT_NE(what.find("Impostor"), std::string::npos) << what;
        // The text "RegistryListed" contains "Listed" too, so the search includes the "::" before
        // it and the " and" after it. That way only the C++ type name can match.
        EXPECT_NE(what.find("::Listed and"), std::string::npos) << "names the type that has it: " << what;
    }
    EXPECT_EQ(r.byName("RegistryListed"), r.find<Listed>());
    EXPECT_EQ(r.find<Impostor>(), nullptr);
    // Both types are already in, so the size has to stay the same and no exception may come.
    const size_t n = r.size();
    r.add<Listed, Unnamed>();
    EXPECT_EQ(r.size(), n) << "registering again is nothing";
}

class Registration : public testsupport::EngineFixture {};

TEST_F(Registration, AddingAnUnregisteredTypeFailsNamingItAndAddsNothing) {
    auto& go = e.createObject("o");
    try {
        go.AddComponent<Forgotten>();
        FAIL() << "an unregistered type was added";
    } catch (const UnregisteredType& x) {
        EXPECT_NE(std::string(x.what()).find("\"RegistryForgotten\""), std::string::npos) << x.what();
    }
    EXPECT_TRUE(go.components().empty());
    ASSERT_FALSE(TypeRegistry::global().missing().empty());
    // The failed add also leaves the name in the registry's global list of missing types, the
    // newest at the back.
    EXPECT_EQ(TypeRegistry::global().missing().back(), "RegistryForgotten");
}

TEST_F(Registration, TypesAreFoundByTheirDeclaredNameOnly) {
    auto& go = e.createObject("o");
    auto& listed = go.AddComponent<Listed>();
    go.AddComponent<Unnamed>();
    const TypeInfo* t = TypeRegistry::global().byName("RegistryListed");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(&listed.type(), t);
    EXPECT_EQ(go.GetComponentByName("RegistryListed"), &listed);
    EXPECT_EQ(e.findComponentByTypeName("RegistryListed"), &listed);
    // Unnamed does have a name in its info, but looking that name up gives null.
    EXPECT_EQ(TypeRegistry::global().byName(TypeRegistry::global().find<Unnamed>()->name), nullptr)
        << "a type without kTypeName is not found by name";
    // The result counts the components that took the message: Listed exposes "ping" as an op and
    // Unnamed does not, so it is 1.
    EXPECT_EQ(go.SendMessage("ping"), 1);
    EXPECT_EQ(listed.pings, 1);
}

TEST_F(Registration, ComponentsAreFoundByTheirRegisteredBases) {
    auto& go = e.createObject("o");
    go.AddComponent<Listed>();
    auto& d = go.AddComponent<Derived>();
    EXPECT_EQ(go.GetComponent<Base>(), &d);
    EXPECT_EQ(go.GetComponent<Derived>(), &d);
    EXPECT_EQ(go.GetComponent<Unnamed>(), nullptr);
    EXPECT_EQ(e.findObjectsOfType<Base>(), (std::vector<Base*>{&d}));
}

TEST_F(Registration, ABaseRegisteredAfterTheFirstInstanceOfItsDerivedTypeStillFindsIt) {
    auto& go = e.createObject("o");
    auto& early = go.AddComponent<EarlyDerived>();
    // The order matters: an EarlyDerived must already exist when its base is registered, so that
    // the lookup below has to cope with an info made before the base was known.
    TypeRegistry::global().add<LateBase>();
    EXPECT_EQ(go.GetComponent<LateBase>(), &early);
    EXPECT_EQ(Ref<LateBase>(&early).get(), &early);
    auto& second = e.createObject("p").AddComponent<EarlyDerived>();
    EXPECT_EQ(second.gameObject().GetComponent<LateBase>(), &second) << "and once its kinds are retaken";
}

}  // namespace
