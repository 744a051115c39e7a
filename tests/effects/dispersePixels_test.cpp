// The capture, the particles, time scale, clean-up and the initiator.
#include <set>

#include "DispersalWorld.h"
#include "effects/dispersePixelsInitiator.h"
#include "effects/particleHomecoming.h"
#include "effects/selfDestroy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Drawing.h"
#include "platform/physics/Collider.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

namespace dispersal_test {
namespace {

using render::Color32;
using render::Particle;
using render::ParticleSystem;

// The buffer must be sized first, since getParticles() fills what it is given and returns how many
// it wrote. The second resize cuts off the unused tail, which would otherwise count as particles
// at the origin.
std::vector<Particle> liveParticles(ParticleSystem& ps) {
    std::vector<Particle> out(size_t(ps.main.maxParticles));
    out.resize(size_t(ps.getParticles(out)));
    return out;
}

// The effect finds the target's capsule by its type name.
using physics::CapsuleCollider;

class Dispersal : public DispersalWorld {
  protected:
    // The game's template with a homecoming on it.
    const ObjectTemplate* homingParticles() {
        // The resource is registered at the first call and found again at later ones. Its builder
        // starts from the game's own particle template, so the homing version differs only by the
        // added component.
        if (!engine.resources().contains("Test/HomingParticles"))
            engine.resources().add("Test/HomingParticles", [](Engine& e) -> GameObject& {
                GameObject& go = e.instantiate(*game::effects::dispersalParticles(e));
                go.AddComponent<game::effects::particleHomecoming>();
                return go;
            });
        return engine.resources().load("Test/HomingParticles");
    }
    // The target must have a clone at this point, because the result is dereferenced. There is
    // none for a target with a budget of 0, nor before the first run when clones are made afresh.
    ParticleSystem& systemOf(dispersePixels& d, size_t i = 0) {
        GameObject* clone = d.particleClone(i);
        EXPECT_NE(clone, nullptr);
        return *clone->GetComponent<ParticleSystem>();
    }
};

// A quad facing the camera, red on its left half and blue on its right, drawn unlit.
TEST_F(Dispersal, ParticlesTakeTheCapturedColoursOfTheTarget) {
    auto& target = engine.createObject("Poster");
    auto tex = std::make_shared<render::Texture>(render::Image(2, 1));
    tex->editImage().setPixel(0, 0, {255, 0, 0, 255});
    tex->editImage().setPixel(1, 0, {0, 0, 255, 255});
    // Point filtering keeps the border between the two texels hard. Blending would give purples
    // near the middle that match neither expected colour.
    tex->filter = render::FilterMode::Point;
    // Unlit, so the captured colours are exactly those of the texture and can be compared without
    // tolerance.
    auto& r = render::addMesh(target, render::meshes::quad(4, 4), {1, 1, 1}, render::ShaderKind::Unlit);
    r.sharedMaterial()->setMainTexture(tex);
    target.transform().setPosition({0, 0, 10});
    auto& d = dispersal({&target});
    d.setEnabled(true);

    // The capture shows the poster alone on the solid background.
    const render::Image& img = d.targetCapture();
    // The picture is taken at a quarter of the 1280 by 720 screen on each axis, 320 by 180.
    ASSERT_EQ(img.width(), 1280 / 4);
    ASSERT_EQ(img.height(), 720 / 4);
    // A corner pixel shows the background: green with alpha 0, which a particle off the target can
    // be told by.
    EXPECT_EQ(img.pixel(2, 2), (Color32{0, 255, 0, 0}));
    frames(3);
    auto& ps = systemOf(d);
    auto parts = liveParticles(ps);
    ASSERT_GT(parts.size(), 1000u);
    int red = 0, blue = 0;
    for (const Particle& p : parts) {
        Color32 c = render::toColor32(p.startColor);
        (p.position.x < 0 ? red : blue) += 1;
        // Close to the border a particle may have sampled one side and drifted to the other, so
        // its colour is not checked there. It is still counted.
        if (std::abs(p.position.x) < 0.1f) continue;  // the seam
        EXPECT_EQ(c, p.position.x < 0 ? (Color32{255, 0, 0, 255}) : (Color32{0, 0, 255, 255}))
            << "at x " << p.position.x;
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 300);
    // Three frames are 0.05 s, before the 0.1 s at which the target goes out.
    EXPECT_TRUE(r.enabled());
    until(0.12f);
    EXPECT_FALSE(r.enabled()) << "out at once after 0.1 s";
}

TEST_F(Dispersal, ParticlesOffTheSilhouetteDie) {
    // A widget 200 by 100 pixels with an emitter box twice as wide: half the particles start off
    // the picture.
    auto& widget = image("Portrait", 540, 310, 200, 100, {1, 1, 0});
    auto& d = dispersal({&widget.gameObject()}, [](dispersePixels& x) {
        x.disperseParticle = game::effects::dispersalParticles(Engine::current(), true);
        // The box is 400 wide around a 200 wide picture, so of 2000 particles about 1000 should
        // survive. The bounds of 500 and 1500 leave room for randomness.
        x.emitterBoxSize = {{400, 100, 0}};
        x.maxParticles = {2000};
    });
    d.setEnabled(true);
    frames(3);
    auto parts = liveParticles(systemOf(d));
    ASSERT_GT(parts.size(), 500u);
    EXPECT_LT(parts.size(), 1500u) << "about half are gone";
    for (const Particle& p : parts) {
        Vec3 sp = cam->worldToScreenPoint(p.position);
        // The picture is centred at x = 640 and reaches 100 pixels to either side; the other 25
        // allow for the drift.
        EXPECT_NEAR(sp.x, 640, 125) << "a survivor was over the picture (it has drifted a little since)";
        EXPECT_EQ(render::toColor32(p.startColor), (Color32{255, 255, 0, 255}));
    }
    // The widget and its canvas must not be left on another layer once the picture is taken, or
    // the cameras would treat them differently afterwards.
    EXPECT_EQ(widget.gameObject().layer, 5) << "the widget is back on its layer";
    EXPECT_EQ(canvas().layer, 5);
}

TEST_F(Dispersal, WidgetParticlesAreDrawnOverTheCanvases) {
    auto& widget = image("Portrait", 540, 310, 200, 100, {1, 1, 0});
    auto& d = dispersal({&widget.gameObject()}, [](dispersePixels& x) {
        x.disperseParticle = game::effects::dispersalParticles(Engine::current(), true);
        x.emitterBoxSize = {{200, 100, 0}};
        x.maxParticles = {1000};
    });
    d.setEnabled(true);
    frames(3);
    GameObject* clone = d.particleClone(0);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->GetComponent<render::ParticleSystemRenderer>()->enabled())
        << "not among the cameras' particles, which the canvases would cover";
    render::Overlay o;
    // Runs the interface passes by hand into a separate overlay, so the drawn squares can be read
    // back as commands.
    render::runUiPasses(o, {1280, 720});
    int squares = 0;
    for (const auto& cmd : o.commands())
        if (auto* f = std::get_if<render::Overlay::FillRect>(&cmd)) {
            ++squares;
            // Half the widget's width is 100 and half its height 50; the tolerances of 110 and 60
            // add 10 pixels for movement.
            EXPECT_NEAR(f->rect.x + f->rect.width / 2, 640, 110);
            EXPECT_NEAR(f->rect.y + f->rect.height / 2, 360, 60);
            EXPECT_NEAR(f->rect.width, 5, 0.5f) << "the template's size, in screen pixels";
            EXPECT_EQ(f->color, (render::Color{1, 1, 0, 1}));
        }
    // One square per live particle, so none is drawn twice or left out.
    EXPECT_EQ(squares, systemOf(d).particleCount());
    // The pass must be taken off when the effect is destroyed; one left behind would go on drawing
    // for an object that no longer exists.
    engine.destroy(d.gameObject());
    frames(1);
    o.clear();
    render::runUiPasses(o, {1280, 720});
    EXPECT_TRUE(o.commands().empty()) << "the pass goes with the effect";
}

TEST_F(Dispersal, TransparentTargetTakesTheSceneColourAndTheTargetAlpha) {
    auto& back = box("back wall", 0, {0, 1, 1, 1});
    // Puts a cyan wall behind the glass, which stands at z = 10, so the scene capture has
    // something to show through it.
    back.transform().setPosition({0, 0, 20});
    back.transform().setLocalScale({20, 20, 1});
    auto& glass = box("glass", 0, {1, 1, 1, 1});
    auto glassMat = render::makeMaterial({1, 1, 1, 0.5f}, render::ShaderKind::Transparent);
    glass.GetComponent<render::Renderer>()->setSharedMaterial(glassMat);
    // This switch is what asks for the second picture, of the scene, beside the one of the target
    // alone.
    auto& d = dispersal({&glass}, [](dispersePixels& x) { x.transparentTarget = true; });
    d.setEnabled(true);
    frames(3);
    auto parts = liveParticles(systemOf(d));
    ASSERT_FALSE(parts.empty());
    for (const Particle& p : parts) {
        Color32 c = render::toColor32(p.startColor);
        // The glass has alpha 0.5, so a value of 0 would mean the background was taken and 255
        // that the target's alpha was ignored.
        EXPECT_GT(c.a, 0);
        EXPECT_LT(c.a, 255) << "the glass's own alpha";
    }
    EXPECT_FALSE(d.sceneCapture().empty());
}

TEST_F(Dispersal, AnInFadeCapturesTheTargetAsItWillLook) {
    // Hidden and blue now; it will fade in as its red original.
    auto& target = box("target", 0, {0, 0, 1, 1});
    auto& r = *target.GetComponent<render::Renderer>();
    // The capture has to show the target for its picture although it is disabled, wearing the
    // original material in place of the substitute, and then put both back.
    r.setEnabled(false);
    auto red = render::makeMaterial({1, 0, 0}, render::ShaderKind::Unlit, "original");
    auto& d = dispersal({&target}, [&](dispersePixels& x) {
        x.fadingMode = FOM::inInstantly;
        x.materialSubstitute = {r.sharedMaterial()};
        x.materialOriginal = {red};
    });
    d.setEnabled(true);
    // No frame has run yet, so the capture and the hiding both happen inside setEnabled(true).
    EXPECT_FALSE(r.enabled()) << "hidden again once captured";
    frames(3);
    auto parts = liveParticles(systemOf(d));
    ASSERT_GT(parts.size(), 1000u);
    for (const Particle& p : parts) ASSERT_EQ(render::toColor32(p.startColor), (Color32{255, 0, 0, 255}));
}

TEST_F(Dispersal, NoBudgetMeansAFadeButNoParticles) {
    auto& a = box("a", -3);
    auto& b = box("b", 3);
    // Budgets go by target index. A zero means no clone is made for a, before the run or during
    // it, while its fade goes on as usual.
    auto& d = dispersal({&a, &b}, [](dispersePixels& x) { x.maxParticles = {0, 500}; });
    EXPECT_EQ(d.particleClone(0), nullptr);
    ASSERT_NE(d.particleClone(1), nullptr);
    d.setEnabled(true);
    until(0.3f);
    EXPECT_FALSE(a.GetComponent<render::Renderer>()->enabled());
    EXPECT_FALSE(b.GetComponent<render::Renderer>()->enabled());
    EXPECT_EQ(d.particleClone(0), nullptr);
    EXPECT_GT(systemOf(d, 1).particleCount(), 0);
}

TEST_F(Dispersal, StaggeredParticlesStartAnIntervalApart) {
    auto& a = box("a", -3);
    auto& b = box("b", 3);
    auto& d = dispersal({&a, &b}, [](dispersePixels& x) {
        // The second system starts at 0.5 s, so it is still empty at 0.2 s and has particles by
        // 0.6 s.
        x.executionInterval = 0.5f;
        x.maxParticles = {500, 500};
    });
    d.setEnabled(true);
    until(0.2f);
    EXPECT_GT(systemOf(d, 0).particleCount(), 0);
    EXPECT_EQ(systemOf(d, 1).particleCount(), 0);
    until(0.6f);
    EXPECT_GT(systemOf(d, 1).particleCount(), 0);
}

TEST_F(Dispersal, PausedRunCreepsAtAHundredthAndGivesTheTimeScaleBack) {
    auto& target = box("target");
    auto& d = dispersal({&target});
    Time::setTimeScale(0);
    d.setEnabled(true);
    // With a time scale of 0 the run could not advance at all, so it raises the scale to 0.01
    // until its first steps are over.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    frames(60 * 4);  // four real seconds: 0.04 s of game time
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // 240 + 70 = 310 frames are about 5.17 real seconds, or 0.0517 s of game time at this scale.
    // The extra 10 frames carry it clear of the 0.05 s edge.
    frames(60 * 1 + 10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f) << "back after 0.05 s of game time";

    // A run at normal speed leaves the time scale alone.
    d.setEnabled(false);
    // The scale is set before enabling, because the run looks at it when it starts to decide
    // whether to step in.
    Time::setTimeScale(1);
    d.setEnabled(true);
    frames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(Dispersal, DisablingAPausedRunStillGivesTheTimeScaleBack) {
    auto& target = box("target");
    auto& d = dispersal({&target});
    Time::setTimeScale(0);
    d.setEnabled(true);
    // Ten frames at a hundredth are under 0.002 s of game time, so the run is stopped long before
    // it would give the scale back by itself.
    frames(10);
    d.setEnabled(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
}

TEST_F(Dispersal, ClonesReusedOnceOrMadeAfreshEachRun) {
    for (bool re : {false, true}) {
        SCOPED_TRACE(re ? "reinstantiate" : "once");
        auto& target = box("target");
        auto& d = dispersal({&target}, [&](dispersePixels& x) {
            x.reinstantiate = re;
            x.destroyDelay = 1;
        });
        EXPECT_EQ(d.particleClone(0) == nullptr, re) << "cloned on creation unless made at each run";
        d.setEnabled(true);
        frames(2);
        // An ObjRef turns false once its object is destroyed, so it can be tested later where a
        // plain pointer would dangle.
        ObjRef first = d.particleClone(0);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->transform().isChildOf(target.transform()));
        d.setEnabled(false);
        d.setEnabled(true);
        frames(2);
        ObjRef second = d.particleClone(0);
        // A reused clone is the same object in both runs; with reinstantiate the second run has
        // made another.
        EXPECT_EQ(first == second, !re);
        // A fresh clone destroys itself destroyDelay after its run; a reused one stays.
        frames(80);
        EXPECT_EQ(bool(second), !re);
        EXPECT_EQ(bool(first), !re);
        d.setEnabled(false);
        engine.destroy(target);
        engine.destroy(d.gameObject());
        frames(1);
    }
}

TEST_F(Dispersal, AfterTheDestroyDelayTheRunWindsDown) {
    struct Case {
        const char* what;
        bool reinstantiate, destroyOnDisable;
        // What must still exist after the delay: the particle clone, and the resources used for
        // taking the pictures.
        bool clonesKept, capturesKept;
    };
    const Case cases[] = {
        {"default: clones and captures kept", false, false, true, true},
        {"destroyOnDisable: cleaned up", false, true, false, false},
        {"reinstantiate: cleaned up, the clone gone by itself", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& target = box("target");
        auto& collider = target.AddComponent<CapsuleCollider>();
        auto& d = dispersal({&target}, [&](dispersePixels& x) {
            x.reinstantiate = c.reinstantiate;
            x.destroyOnDisable = c.destroyOnDisable;
            x.destroyDelay = 0.5f;
        });
        d.setEnabled(true);
        frames(3);
        ASSERT_TRUE(d.hasCaptureResources());
        EXPECT_FALSE(collider.enabled()) << "the run switches the target's capsule off";
        ObjRef clone = d.particleClone(0);
        ASSERT_TRUE(clone);
        // With the three frames above this is 43 frames, about 0.72 s, past the 0.5 s delay.
        frames(40);
        EXPECT_EQ(bool(clone), c.clonesKept);
        EXPECT_EQ(d.hasCaptureResources(), c.capturesKept);
        EXPECT_EQ(collider.enabled(), !c.capturesKept) << "only a clean-up switches it back on";
        d.setEnabled(false);
        engine.destroy(target);
        engine.destroy(d.gameObject());
        frames(1);
    }
}

TEST_F(Dispersal, WithNothingDrawingARunTakesNoPictureButKeepsItsSchedule) {
    struct Frame {
        // What one frame of a run looks like from outside. The defaulted comparison below lets two
        // whole runs be compared as vectors.
        bool shown, particles, clone, resources;
        bool operator==(const Frame&) const = default;
    };
    // Indexed by the loop's flag: 0 holds the run that was drawn, 1 the run with nothing drawing.
    std::vector<Frame> runs[2];
    for (bool nothing : {false, true}) {
        SCOPED_TRACE(nothing ? "nothing draws" : "drawn");
        setNothingDraws(engine, nothing);
        auto& target = box("target");
        auto& d = dispersal({&target}, [](dispersePixels& x) { x.destroyDelay = 0.5f; });
        d.setEnabled(true);
        EXPECT_EQ(d.targetCapture().empty(), nothing);
        // 60 frames are one second, covering the fade at 0.1 s and the winding down at 0.5 s.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            GameObject* clone = d.particleClone(0);
            const auto* ps = clone ? clone->GetComponent<ParticleSystem>() : nullptr;
            runs[nothing].push_back({target.GetComponent<render::Renderer>()->enabled(),
                                     ps && ps->particleCount() > 0, clone != nullptr,
                                     d.hasCaptureResources()});
        }
        d.setEnabled(false);
        engine.destroy(target);
        engine.destroy(d.gameObject());
        frames(1);
    }
    EXPECT_EQ(runs[0], runs[1]) << "it fades, plays and winds down frame by frame alike";
    // Guards against two runs that match merely because neither played any particles.
    EXPECT_TRUE(runs[0].front().particles);
    // Drawing is switched back on, since the loop ended with it off.
    setNothingDraws(engine, false);
}

TEST_F(Dispersal, HomecomingFollowsTheRunAndOutInRunsAimLaterClones) {
    using game::effects::particleHomecoming;
    auto& target = box("target");
    auto& d = dispersal({&target}, [&](dispersePixels& x) {
        x.disperseParticle = homingParticles();
        x.destroyDelay = 0.5f;
        x.fadingMode = FOM::outInInstantly;
    });
    auto* h = d.particleClone(0)->GetComponent<particleHomecoming>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->enabled()) << "off until its system plays";
    d.setEnabled(true);
    frames(3);
    EXPECT_TRUE(h->enabled());
    EXPECT_EQ(h->newPositionVector, Vec3{}) << "a clone made before the out-in run keeps its target";
    // 43 frames in all, about 0.72 s, so the 0.5 s destroy delay has passed.
    frames(40);
    EXPECT_FALSE(h->enabled()) << "after the destroy delay the homecoming stops";
    EXPECT_EQ(systemOf(d).particleCount(), 0) << "and its particles are cleared";

    // Clones made from now on fly to the out-in position.
    d.setEnabled(false);
    // Changed between runs, this makes the next run create a new clone. The existing one was made
    // at creation, before an out-in run had set the position, which is why its target is still
    // zero.
    d.reinstantiate = true;
    d.setEnabled(true);
    frames(1);
    auto* fresh = d.particleClone(0)->GetComponent<particleHomecoming>();
    EXPECT_NE(fresh, h);
    EXPECT_EQ(fresh->newPositionVector, (Vec3{2, 2, -2}));
}

TEST_F(Dispersal, TheSoundSitsAtItsTargetAndPlaysAfterItsDelay) {
    // Static because the effect and the audio source keep its address, and they live until the
    // fixture is torn down, after this body has ended.
    static const audio::AudioClip clip{"shatter", 2.f};
    engine.resources().add("Test/Sound", [](Engine& e) -> GameObject& {
        auto& go = e.createObject("Sound");
        go.AddComponent<audio::AudioSource>();
        return go;
    });
    auto& a = box("a", -3);
    auto& b = box("b", 3);
    auto& d = dispersal({&a, &b}, [&](dispersePixels& x) {
        x.maxParticles = {0, 0};
        x.audioSource = engine.resources().load("Test/Sound");
        x.audioClip = &clip;
        // The index of the target that carries the sound, here b.
        x.soundOrigin = 1;
        x.soundOffset = {0, 1, 0};
        x.soundDelay = 0.3f;
    });
    // The sound is made with the effect, before any run. It is b's only child because the budgets
    // of 0 leave no particle clones.
    ASSERT_EQ(b.transform().childCount(), 1);
    GameObject& sound = b.transform().child(0)->gameObject();
    // b stands at (3, 0, 10), and the offset (0, 1, 0) lifts the sound to (3, 1, 10).
    EXPECT_EQ(sound.transform().position(), (Vec3{3, 1, 10}));
    auto* src = sound.GetComponent<audio::AudioSource>();
    d.setEnabled(true);
    until(0.25f);
    EXPECT_FALSE(src->isPlaying());
    until(0.35f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip, &clip);
}

TEST_F(Dispersal, RandomLayersStayBetweenTwentyAndThirty) {
    auto& target = box("target");
    auto& d = dispersal({&target}, [](dispersePixels& x) {
        x.randomizeLayer = true;
        x.maxParticles = {0};
        x.fadingMode = FOM::none;
    });
    std::set<int> seen;
    // Both ends of the range must turn up. If the eleven layers are equally likely, 300 runs miss
    // a given one with a chance of (10/11)^300, below one in a trillion.
    for (int i = 0; i < 300; ++i) {
        d.setEnabled(true);
        seen.insert(d.layerIndex);
        d.setEnabled(false);
    }
    // A std::set is ordered, so its first and last elements are the lowest and highest layer seen.
    EXPECT_EQ(*seen.begin(), 20);
    EXPECT_EQ(*seen.rbegin(), 30);
    EXPECT_EQ(target.layer, 0) << "the target is back on its own layer";
}

TEST_F(Dispersal, ARunLeavesTheGamesRandomSequenceAlone) {
    auto& target = box("target");
    // A random layer is asked for so that the run does need random numbers and must get them from
    // somewhere other than the shared generator.
    auto& d = dispersal({&target}, [](dispersePixels& x) { x.randomizeLayer = true; });
    Random::seed(42);
    // The first number after seeding. Seeding again and drawing after the run gives the same
    // number only if the run drew none in between.
    const int expected = Random::range(0, 1 << 30);
    Random::seed(42);
    d.setEnabled(true);
    frames(3);
    EXPECT_EQ(Random::range(0, 1 << 30), expected) << "enemy aim and the like play the same";
}

TEST_F(Dispersal, DefaultTargetIsItselfOrItsParentAndTheCaptureCameraIsNamed) {
    auto& parent = box("Barrel");
    auto& child = engine.createObject("fx", &parent.transform());
    // Disabled in the initializer, so no run starts; the default target and the capture camera are
    // set up all the same.
    auto& onChild = child.AddComponent<dispersePixels>([](dispersePixels& x) { x.setEnabled(false); });
    ASSERT_EQ(onChild.targetObject.size(), 1u);
    EXPECT_EQ(onChild.targetObject[0].get(), &parent) << "no renderer of its own: its parent";
    auto& self = parent.AddComponent<dispersePixels>([](dispersePixels& x) { x.setEnabled(false); });
    EXPECT_EQ(self.targetObject[0].get(), &parent);
    ASSERT_NE(self.captureCamera(), nullptr);
    EXPECT_EQ(self.captureCamera()->name, "Disperse Camera of Barrel");
    EXPECT_FALSE(self.captureCamera()->activeSelf()) << "it draws only when asked";
}

TEST_F(Dispersal, InitiatorEnablesItsListAnIntervalApartAndDisablesAtOnce) {
    std::vector<dispersePixels*> list;
    for (int i = 0; i < 3; ++i) {
        auto& t = box("t", float(i * 3 - 3));
        list.push_back(&dispersal({&t}, [](dispersePixels& x) { x.maxParticles = {0}; }));
    }
    auto& host = engine.createObject("Initiator");
    auto& init = host.AddComponent<game::effects::dispersePixelsInitiator>([&](auto& x) {
        x.executionInterval = 0.2f;
        // The initiator works through the list in order: entry i is enabled at i * 0.2 s, so the
        // three start at 0, 0.2 and 0.4 s. The checks at 0.21 s and 0.41 s come just after.
        for (auto* d : list) x.dispersePixelsObjects.push_back(d);
        // Kept off until the test enables it, so the schedule counts from a known moment.
        x.setEnabled(false);
    });
    init.setEnabled(true);
    EXPECT_TRUE(list[0]->enabled()) << "the first at once";
    EXPECT_FALSE(list[1]->enabled());
    until(0.21f);
    EXPECT_TRUE(list[1]->enabled());
    EXPECT_FALSE(list[2]->enabled());
    until(0.41f);
    EXPECT_TRUE(list[2]->enabled());
    init.setEnabled(false);
    // Disabling reaches the whole list with no interval and without waiting for a frame.
    for (auto* d : list) EXPECT_FALSE(d->enabled());
}

TEST_F(Dispersal, PreviewBoxesFollowTheBudgets) {
    auto& a = box("a");
    auto& b = box("b");
    auto& d = dispersal({&a, &b}, [](dispersePixels& x) {
        // b has no budget and so gets no box. For a, the emitter box (2, 1, 0) times the
        // multiplier 2 gives (4, 2, 0).
        x.maxParticles = {100, 0};
        x.emitterBoxSize = {{2, 1, 0}};
        x.sizeMultiplier = 2;
    });
    auto boxes = d.previewBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].target.get(), &a);
    EXPECT_EQ(boxes[0].size, (Vec3{4, 2, 0}));
}

}  // namespace
}  // namespace dispersal_test
