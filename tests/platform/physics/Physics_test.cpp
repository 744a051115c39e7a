// Ray, line and sphere casts, overlap spheres, layers and what queries see of changed scenes.
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, RayAndLineCastsReportTheFirstCollider) {
    // Unit boxes at z = 5 and 10, so the faces the ray can meet are at 4.5 and 9.5.
    auto& nearBox = box("near", {0, 0, 5});
    box("far", {0, 0, 10});

    // The distance must come back in world units: 4.5, and not 2.25 multiples of a direction of
    // length 2.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &nearBox);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit->transform(), &nearBox.transform());
    EXPECT_FALSE(hit->rigidbody);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "max distance short of the box";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
    // Coming from z = 20, the far box is met at its back face, 10.5, after 9.5 units.
    auto line = Physics::Linecast({0, 0, 20}, {0, 0, 0});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->gameObject->name, "far") << "a line cast from the other end meets the far box first";
    EXPECT_NEAR(line->distance, 9.5f, 1e-3f);

    // The origin is the near box's own centre.
    auto inside = Physics::Raycast({0, 0, 5}, {0, 0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->gameObject->name, "far") << "a ray starting inside a collider does not report it";

    // Results are checked by index, so RaycastAll has to return them nearest first.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name, "near");
    EXPECT_EQ(all[1].gameObject->name, "far");
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(Queries, LayerMasksChooseWhatCastsSee) {
    // The named mask below depends on this: GetMask leaves out a name it does not know, and the
    // "Enemy" mask would then be empty.
    ASSERT_TRUE(LayerMask::Define(8, "Enemy"));
    // The boxes stand one behind another, ignored at 2, enemy at 5 and default at 8, so the name
    // that is hit shows which nearer layers the mask left out.
    box("default", {0, 0, 8}, {1, 1, 1}, 0);
    box("ignored", {0, 0, 2}, {1, 1, 1}, kIgnoreRaycastLayer);
    box("enemy", {0, 0, 5}, {1, 1, 1}, 8);
    struct Case {
        const char* what;
        int mask;
        const char* expect;  // nullptr: no hit
    } cases[] = {
        {"all layers", kAllLayers, "ignored"},
        {"the default mask skips Ignore Raycast", kDefaultRaycastLayers, "enemy"},
        {"one named layer", LayerMask::GetMask({"Enemy"}), "enemy"},
        {"Default only", LayerMask::GetMask({"Default"}), "default"},
        {"two layers", LayerMask::GetMask({"Default", "Ignore Raycast"}), "ignored"},
        {"no layer", 0, nullptr},
        {"an unnamed layer", 1 << 20, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, c.mask);
        // Cases without a hit end here, since the checks below read through the result.
        if (!c.expect) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->gameObject->name, c.expect) << c.what;
        // The line ends at z = 20, beyond the last box, so it has to agree with the unlimited ray
        // for the same mask.
        auto line = Physics::Linecast({0, 0, 0}, {0, 0, 20}, c.mask);
        ASSERT_TRUE(line) << c.what;
        EXPECT_EQ(line->gameObject->name, c.expect) << c.what;
    }
}

TEST_F(Queries, NamedLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Default is bit 0 and Water bit 4, which makes 1 and 16; the unknown name adds no bit and
    // does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}), 1 | 16);
    EXPECT_FALSE(LayerMask::Define(4, "Sea")) << "built-in layers keep their names";
    // Layers are bits of a 32-bit mask, so the highest index is 31.
    EXPECT_FALSE(LayerMask::Define(32, "Far"));
    EXPECT_TRUE(LayerMask::Define(9, "Props"));
    EXPECT_FALSE(LayerMask::Define(10, "Props")) << "a name names one layer";
    EXPECT_EQ(LayerMask::LayerToName(9), "Props");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
}

TEST_F(Queries, TriggerInteraction) {
    trigger("zone", {0, 0, 3});
    box("wall", {0, 0, 6});
    // Names the first collider met under the given trigger rule, or "none", so one word shows
    // whether the zone or the wall behind it answered.
    auto first = [&](QueryTriggerInteraction q) {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers, q);
        return hit ? hit->gameObject->name : std::string("none");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "wall");
    // The global switch decides only for UseGlobal; an explicit Collide still finds the zone.
    Physics::setQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "zone");
    // With the argument left out the overlap follows the global switch as well, so the zone around
    // this point is not counted.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f, kAllLayers, QueryTriggerInteraction::Collide).size(),
              1u);
}

TEST_F(Queries, CollidersThatGoAwayLeaveQueries) {
    // Box b stands behind a, so the answer changes to "b" as soon as a stops being found, and back
    // again when a returns.
    auto& a = box("a", {0, 0, 5});
    auto& b = box("b", {0, 0, 10});
    auto name = [] {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
        return hit ? hit->gameObject->name : std::string("none");
    };
    EXPECT_EQ(name(), "a");
    a.GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(name(), "b") << "a disabled collider at once";
    a.GetComponent<BoxCollider>()->setEnabled(true);
    EXPECT_EQ(name(), "a");
    a.SetActive(false);
    EXPECT_EQ(name(), "b") << "an inactive object";
    a.SetActive(true);
    EXPECT_EQ(name(), "a");

    // A copy of the hit outlives the object, to show what its handles read as afterwards.
    auto kept = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    engine.destroy(a);
    EXPECT_EQ(name(), "b") << "a doomed object is no longer found, even before the end of the frame";
    // Destruction is completed by the frame; until then the object is only left out of queries.
    steps();
    EXPECT_EQ(name(), "b");
    EXPECT_FALSE(kept->collider) << "a kept hit reads as empty once its collider is gone";
    EXPECT_FALSE(kept->gameObject);
    EXPECT_EQ(kept->transform(), nullptr);

    // Only the collider is destroyed here, not its object, and that alone must take it out of the
    // physics world.
    engine.destroy(*b.GetComponent<BoxCollider>());
    steps();
    EXPECT_EQ(name(), "none");
    EXPECT_EQ(world().objectCount(), 0);
}

TEST_F(Queries, QueriesSeeTransformChangesAtOnce) {
    auto& a = box("a", {0, 0, 5});
    a.transform().setPosition({0, 0, 8});
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f) << "moved without a step";
    // Four times as deep, the box reaches 2 units each way from z = 8, so its face is at 6.
    a.transform().setLocalScale({1, 1, 4});
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.f, 1e-3f) << "scaled";
    // Collider fields are read before each step, at the first query of a frame, or when asked.
    a.GetComponent<BoxCollider>()->center = {0, 0, -0.25f};  // local, so scaled by 4 as well
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.f, 1e-3f) << "same frame: not yet";
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.f, 1e-3f) << "centre offset";
    // A depth of 0.5 scaled by 4 is 2, so the face lies 1 in front of the centre at z = 7.
    a.GetComponent<BoxCollider>()->size = {1, 1, 0.5f};
    // 0.001 s is less than a fixed step, so it is the new frame's first query, and not a step,
    // that picks the size up.
    engine.step(0.001f);  // a frame without a fixed step
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.f, 1e-3f) << "next frame";

    // A parent's rotation and scale carry to the child's collider.
    auto& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = engine.createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 2});
    child.AddComponent<SphereCollider>();
    // The parent's scale doubles both the offset, 2 to 4, and the radius, 0.5 to 1, so the near
    // side is at 10 + 4 - 1 = 13.
    parent.transform().setEulerAngles({0, 90, 0});  // the child's (0, 0, 4) offset turns to +x
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &child);
    EXPECT_NEAR(hit->distance, 13.f, 1e-2f) << "sphere of radius 1 at x = 14";

    // From here moved transforms reach queries only through SyncTransforms or a step; the new
    // answer is then 20 + 4 - 1 = 23.
    world().autoSyncTransforms = false;
    parent.transform().setPosition({20, 0, 0});
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 13.f, 1e-2f) << "without auto sync the query sees the old pose";
    Physics::SyncTransforms();
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 23.f, 1e-2f);
}

// Queries and steps look only at colliders whose transforms said they moved, so every way a
// collider can move or change must reach them: as a static collider, and as a child shape of a
// kinematic body on the root. The ray runs along +z from the origin; a box "far" sits at z = 50
// behind the one under test, and still boxes beside the ray fill the world.
TEST_F(Queries, EveryKindOfChangeReachesTheNextQueryAndStep) {
    // Holds an engine and a chain of root, mid and target. The target's near face is at 9.5 and
    // that of "far" at 49.5, so one distance tells where the target is, or that it has left the
    // ray.
    struct Scene {
        Engine e;
        GameObject *root, *mid, *target, *other;
        explicit Scene(bool body) {
            e.makeCurrent();
            for (int i = 0; i < 40; ++i) {
                auto& still = e.createObject("still");
                // These stand at x = 3 to 7, so their sides come no nearer to the ray than 2.5.
                still.transform().setPosition({float(3 + i % 5), 0, float(i)});
                still.AddComponent<BoxCollider>();
            }
            root = &e.createObject("root");
            // With a body on the root the target's box becomes part of that body; without one it
            // stands alone as a static collider.
            if (body) root->AddComponent<Rigidbody>().isKinematic = true;
            mid = &e.createObject("mid", &root->transform());  // a plain object between
            target = &e.createObject("target", &mid->transform());
            target->transform().setLocalPosition({0, 0, 10});
            target->AddComponent<BoxCollider>();
            other = &e.createObject("other");
            other->transform().setPosition({0, 0, 20});
            auto& far = e.createObject("far");
            far.transform().setPosition({0, 0, 50});
            far.AddComponent<BoxCollider>();
        }
        // Looks the collider up through the target, so it must not be called once the target is
        // destroyed.
        BoxCollider& box() { return *target->GetComponent<BoxCollider>(); }
        // The near face the ray meets, or -1.
        float ray(int mask = kAllLayers) {
            // Triggers are ignored, so a box that is turned into one reads as absent and the ray
            // goes on to "far".
            auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask, QueryTriggerInteraction::Ignore);
            return hit ? hit->distance : -1.f;
        }
    };
    // The two answers differ only where a field was edited: a moved transform shows in the next
    // query, an edited field only after the next frame.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        float now;    // the next query's answer
        float later;  // after a frame with a fixed step
    } cases[] = {
        {"root moved",
         [](Scene& s) {
             s.root->transform().setPosition({0, 0, 5});
         },
         14.5f, 14.5f},
        {"plain object between moved",
         [](Scene& s) {
             s.mid->transform().setLocalPosition({0, 0, 3});
         },
         12.5f, 12.5f},
        {"root turned",
         [](Scene& s) {
             // The quarter turn swings the target to x = 10, off the ray, which then meets "far".
             s.root->transform().setEulerAngles({0, 90, 0});
         },
         49.5f, 49.5f},
        {"root scaled",
         [](Scene& s) {
             // The scale doubles the offset to 20 and the half depth to 1, which puts the face at
             // 19.
             s.root->transform().setLocalScale({1, 1, 2});
         },
         19.f, 19.f},
        {"re-parented, keeping the local pose",
         [](Scene& s) { s.target->transform().setParent(&s.other->transform(), false); }, 29.5f, 29.5f},
        {"re-parented, then the new parent moved",
         [](Scene& s) {
             // The world pose is kept here, so the target stays at z = 10, which is -10 below a
             // parent at 20. When that parent goes to 30 the target goes to 20.
             s.target->transform().setParent(&s.other->transform());
             (void)s.ray();
             s.other->transform().setPosition({0, 0, 30});
         },
         19.5f, 19.5f},
        {"moved twice, with a query between",
         [](Scene& s) {
             // The query in between uses up the news of the first move, so the second move has to
             // announce itself again.
             s.target->transform().setPosition({0, 0, 20});
             (void)s.ray();
             s.target->transform().setPosition({0, 0, 30});
         },
         29.5f, 29.5f},
        {"moved twice without a query",
         [](Scene& s) {
             // Two changes on different levels add up before anyone asks: 5 + 20 = 25, less half a
             // box.
             s.root->transform().setPosition({0, 0, 5});
             s.target->transform().setLocalPosition({0, 0, 20});
         },
         24.5f, 24.5f},
        {"moved and moved back, with a query between",
         [](Scene& s) {
             // The end pose equals the first one, but the query has already placed the collider at
             // 20. Comparing only with the starting pose would leave it there.
             s.root->transform().setPosition({0, 0, 10});
             (void)s.ray();
             s.root->transform().setPosition({0, 0, 0});
         },
         9.5f, 9.5f},
        {"moved while disabled, then enabled",
         [](Scene& s) {
             // The move happens while the collider is out of the world, so enabling it has to read
             // the pose afresh and not bring back the old one.
             s.box().setEnabled(false);
             (void)s.ray();
             s.target->transform().setPosition({0, 0, 30});
             s.box().setEnabled(true);
         },
         29.5f, 29.5f},
        {"moved while its object was inactive",
         [](Scene& s) {
             // Here the parent moves while the child is inactive, and the child must come back at
             // 20 + 10 = 30.
             s.target->SetActive(false);
             (void)s.ray();
             s.root->transform().setPosition({0, 0, 20});
             s.target->SetActive(true);
         },
         29.5f, 29.5f},
        {"destroyed", [](Scene& s) { s.e.destroy(*s.target); }, 49.5f, 49.5f},
        {"destroyed with its parent", [](Scene& s) { s.e.destroy(*s.root); }, 49.5f, 49.5f},
        // Fields are read before each step and at the first query of a frame.
        {"made longer without a move",
         [](Scene& s) {
             // A depth of 5 puts the face 2.5 in front of z = 10, at 7.5, once the field is read.
             s.box().size = {1, 1, 5};
         },
         9.5f, 7.5f},
        {"centre moved without a move",
         [](Scene& s) {
             // The box's centre goes to 12 and its face to 11.5, again only after the frame.
             s.box().center = {0, 0, 2};
         },
         9.5f, 11.5f},
        {"made a trigger", [](Scene& s) { s.box().isTrigger = true; }, 9.5f, 49.5f},
        {"moved and made longer",
         [](Scene& s) {
             // Both kinds of change together: the next query sees the move, 20 - 0.5, but still
             // the old depth; after the frame it is 20 - 2.5.
             s.target->transform().setPosition({0, 0, 20});
             s.box().size = {1, 1, 5};
         },
         19.5f, 17.5f},
    };
    for (bool body : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (body ? ", under a body" : ""));
            // A new scene for each case, because some changes destroy the target or take it off
            // the root.
            Scene s(body);
            // The step and the query after it make sure this frame's reading of the fields is over
            // before the change, which is what the "now" column counts on.
            s.e.step(0.02f);
            ASSERT_NEAR(s.ray(), 9.5f, 1e-3f);
            c.change(s);
            EXPECT_NEAR(s.ray(), c.now, 1e-3f);
            s.e.step(0.02f);
            EXPECT_NEAR(s.ray(), c.later, 1e-3f);
            // Whatever moves the root now, the collider follows only if it is still below it (a
            // destroyed one is gone with what was hit in front of "far").
            const float before = s.ray();
            // A value above 49 means that only "far" was hit. The target may be destroyed by then,
            // so it must not be touched below.
            if (before > 49) continue;
            // Moves the root by 1 from wherever the case left it. A target still under it has to
            // follow by 1, a re-parented one has to stay, and that shows whether the links between
            // them were kept up to date.
            s.root->transform().setPosition(s.root->transform().position() + Vec3{0, 0, 1});
            s.e.step(0.02f);
            const bool below = s.target->transform().isChildOf(s.root->transform());
            EXPECT_NEAR(s.ray(), before + (below ? 1.f : 0.f), 1e-3f);
        }
    }
    // The scenes' engines are gone, so the fixture's becomes current again.
    engine.makeCurrent();
}

// A layer change is read with the other fields; a layer mask then sees it.
TEST_F(Queries, ALayerChangeReachesTheNextFrame) {
    auto& a = box("a", {0, 0, 5});
    box("b", {0, 0, 10});
    steps();
    // Lets through each layer but 9, so box a drops out once its new layer is known and the ray
    // reaches b at 9.5.
    const int mask = ~(1 << 9);
    // Layer 9 needs no name to be used; only the number counts for the mask.
    a.layer = 9;
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask)->distance, 4.5f, 1e-3f);
    steps();
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask)->distance, 9.5f, 1e-3f);
}

TEST_F(Queries, ShapesAreHitWhereTheyAre) {
    auto& cap = engine.createObject("capsule");
    cap.transform().setPosition({0, 0, 10});
    cap.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        // The height includes the rounded ends: caps of radius 0.5 are centred at x = -1.5 and
        // 1.5, with a cylinder 3 long between them.
        c.radius = 0.5f;
        c.height = 4;
        c.direction = 0;  // along x: from x = -2 to 2
    });
    auto mesh = std::make_shared<CollisionMesh>();
    // A ramp facing -z, rising from z = 20 (y = 0) to z = 22 (y = 2), from x = 4 to 14.
    mesh->vertices = {{4, 0, 20}, {14, 0, 20}, {14, 2, 22}, {4, 2, 22}};
    // The two triangles split the ramp along the diagonal from its first corner to its third.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    engine.createObject("ramp").AddComponent<MeshCollider>([&](MeshCollider& m) { m.sharedMesh = mesh; });

    // The first ray passes 0.3 beyond the cap's centre at x = 1.5, where the surface is sqrt(0.25
    // - 0.09) = 0.4 in front of the axis, so it is hit at 9.6. At y = 1 the ramp lies at z = 21,
    // which is 6 from one side and 4 from the other.
    struct Case {
        Vec3 origin, dir;
        const char* expect;
        float distance;
    } cases[] = {
        {{1.8f, 0, 0},
         {0, 0, 1},
         "capsule",
         9.5f + 0.5f - std::sqrt(0.25f - 0.09f)},  // on the cap at x = 1.8
        {{2.6f, 0, 0}, {0, 0, 1}, "none", 0},
        {{-1, 0, 0}, {0, 0, 1}, "capsule", 9.5f},
        {{8, 1, 15}, {0, 0, 1}, "ramp", 6.f},
        {{8, 1, 25}, {0, 0, -1}, "ramp", 4.f},  // the back of a triangle is hit too
        {{15, 1, 15}, {0, 0, 1}, "none", 0},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(c.origin, c.dir);
        std::string got = hit ? hit->gameObject->name : "none";
        EXPECT_EQ(got, c.expect) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        // Distance and normal mean something only for the expected collider, so misses and wrong
        // hits skip them.
        if (hit && got == c.expect) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-2f) << c.expect;
            // This holds for the ramp's back as well, so the normal has to be turned towards the
            // side the ray came from.
            EXPECT_LT(dot(hit->normal, c.dir), 0.f) << "normals face the ray";
        }
    }
}

TEST_F(Queries, OverlapSphereFindsEveryColliderReachingIn) {
    box("reaching", {3, 0, 0}, {2, 2, 2});  // its face at x = 2 is inside a sphere of radius 2.5
    box("outside", {0, 0, 4}, {1, 1, 1});   // nearest point 3.5 away
    sphere("touching", {0, 0, -3}, 0.6f);   // 2.4 away
    // The zone contains the whole query sphere, so being inside a collider has to count as an
    // overlap even though no surface is touched.
    trigger("zone", {0, 0, 0}, {10, 10, 10});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->gameObject().name);
        // Sorted so that the test does not depend on the order in which the overlap lists its
        // finds.
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f)),
              (std::vector<std::string>{"reaching", "touching", "zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f, kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"reaching", "touching"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f, 0)), std::vector<std::string>{});
    // At a radius of 3.6 the nearest point of "outside", 3.5 away, comes within reach.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.6f, kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"outside", "reaching", "touching"}));
}

TEST_F(Queries, SphereCastTouchesWhatARayMisses) {
    box("post", {0.8f, 0, 5});  // spans x 0.3 to 1.3, front face at z = 4.5
    box("wall", {0, 0, 20}, {10, 10, 1});
    // The ray runs along x = 0, which misses the post's side by 0.3.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name, "wall");
    auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "post");
    // The sphere meets the post's edge at x = 0.3 when its centre is 0.4 short of the face.
    EXPECT_NEAR(hit->distance, 4.1f, 0.03f) << "how far the sphere's centre travelled";
    // The normal runs from the contact to the sphere's centre: 0.3 sideways and 0.4 back over a
    // radius of 0.5, so its z is -0.8.
    EXPECT_NEAR(hit->normal.z, -0.8f, 0.03f);
    EXPECT_NEAR(hit->point.x, 0.3f, 0.03f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.03f);
    // A radius of 0.2 is less than the gap of 0.3.
    EXPECT_EQ(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1})->gameObject->name, "wall")
        << "a thin sphere passes";
    // The sphere would have to travel 4.1 to touch the post, so a limit of 4 finds nothing.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 4.f));
    // At x = -3 the sphere stays clear of the post and meets the wall's face at 19.5 with its
    // front, half a unit before its centre would.
    hit = Physics::SphereCast({-3, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19.f, 0.03f) << "face on";
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
}

TEST_F(Queries, HitsOnABodyNameItsBodyAndItsTransform) {
    auto& root = engine.createObject("enemy");
    root.transform().setPosition({0, 0, 10});
    // Kinematic, so gravity does not move it and the colliders of both children belong to this one
    // body.
    auto& body = root.AddComponent<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; });
    auto& head = engine.createObject("head", &root.transform());
    head.transform().setLocalPosition({0, 1.5f, 0});
    head.AddComponent<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
    auto& torso = engine.createObject("torso", &root.transform());
    torso.AddComponent<BoxCollider>();

    auto hit = Physics::Raycast({0, 1.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &head) << "the collider's own object";
    EXPECT_EQ(hit->rigidbody.get(), &body);
    EXPECT_EQ(hit->transform(), &root.transform()) << "the body's transform";
    EXPECT_EQ(hit->collider->attachedRigidbody(), &body);
    EXPECT_NEAR(hit->distance, 9.75f, 1e-2f);

    // By the time this steep ray has dropped to the torso's top at y = 0.5 it has gone only 0.1
    // along z, far from the body at 10.
    auto all = Physics::RaycastAll({0, 1.5f, 0}, {0, -1, 0.1f});
    EXPECT_EQ(all.size(), 0u) << "the ray passes in front";
    // Straight down through the head, whose top is at 1.75, and then the torso, whose top is at
    // 0.5; the order of the hits follows from that.
    all = Physics::RaycastAll({0, 3, 10}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u) << "one hit per collider of the body";
    EXPECT_EQ(all[0].gameObject.get(), &head);
    EXPECT_EQ(all[1].gameObject.get(), &torso);

    // No step is run before the next cast, so the body's colliders must take the new pose from the
    // query itself: 20 - 0.25 = 19.75.
    root.transform().setPosition({0, 0, 20});
    hit = Physics::Raycast({0, 1.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19.75f, 1e-2f) << "a kinematic body's colliders follow its transform";
}

// Bullets are swept as segments, one per step: fast ones must not pass through thin walls at any
// angle or distance.
TEST_F(Queries, FastBulletSegmentsHitThinWalls) {
    // The wall is 0.05 thick, so its near face is at 49.975, and wide enough that the steepest
    // shot still lands on it.
    box("wall", {0, 0, 50}, {400, 400, 0.05f});
    int missed = 0, total = 0;
    // At 0.02 s a step these speeds give segments of 6, 18 and 30 units, each over a hundred times
    // the wall's thickness. With the start positions they vary where a segment's ends fall around
    // the wall.
    for (float speed : {300.f, 900.f, 1500.f}) {
        for (float angle = -40; angle <= 40; angle += 5) {
            for (float startZ : {0.f, 3.3f, 17.1f}) {
                // The pitch is half the yaw, so the shots slant both ways; at the extremes they
                // still advance along z by about 0.72 of their length.
                Vec3 dir = Quat::euler(angle * 0.5f, angle, 0) * Vec3::forward();
                Vec3 pos{0, 0, startZ};
                bool hitWall = false;
                // A hundred steps are ample: the slowest, most slanted shot gains about 4.3 along
                // z in each and reaches the wall in about twelve.
                for (int step = 0; step < 100 && !hitWall; ++step) {
                    Vec3 next = pos + dir * (speed * 0.02f);
                    if (auto hit = Physics::Linecast(pos, next)) {
                        hitWall = hit->gameObject->name == "wall";
                        EXPECT_NEAR(hit->point.z, 49.975f, 1e-3f);
                    }
                    // The next segment begins exactly where this one ended, which leaves no gap
                    // for the wall to fall into.
                    pos = next;
                }
                ++total;
                if (!hitWall) ++missed;
            }
        }
    }
    // Counting misses over the 153 shots gives one summary instead of a failure for each.
    EXPECT_EQ(missed, 0) << "of " << total;
}

}  // namespace
}  // namespace physics_test
