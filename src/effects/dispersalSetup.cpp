/*
 * Builds dispersals from code: it registers a burst particle template on first use, fills a
 * dispersePixels component for a host's targets, and can break up a whole object and remove it.
 * disperseAndDestroy gathers the meshes and passes them to addDispersal, which picks the world or
 * widget template through dispersalParticles. The particle budget is split among the targets, and
 * the object's removal is timed to outlast the staggered runs.
 */
#include "effects/dispersalSetup.h"

#include <algorithm>

#include "effects/selfDestroy.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace game::effects {

namespace render = eng::render;

namespace {

// One burst that fills the system up to its budget; the particles drift apart, swirl a little and
// sink. Widget particles count in screen pixels, the others in metres.
eng::GameObject& buildParticles(eng::Engine& e, bool widgets) {
    auto& go = e.createObject(widgets ? "DisperseParticlesUi" : "DisperseParticles");
    auto& ps = go.AddComponent<render::ParticleSystem>();
    ps.main.loop = false;
    // The dispersal calls play itself, after the target's stagger.
    ps.main.playOnAwake = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 2.2f;
    ps.main.startSpeed = widgets ? 140.f : 0.6f;
    ps.main.startSize = widgets ? 5.f : 0.06f;
    ps.main.gravityModifier = widgets ? 14.f : 0.08f;
    ps.main.maxParticles = 3000;
    ps.main.simulationSpace = render::SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    // The count is far above any sensible budget on purpose: maxParticles caps it, so the same
    // template fills whatever budget setUpParticles gives its clone.
    ps.emission.bursts = {{0.f, 1'000'000}};
    ps.shape.type = render::ShapeType::Box;
    ps.noise.enabled = true;
    ps.noise.strength = widgets ? 260.f : 0.8f;
    ps.noise.frequency = widgets ? 0.04f : 3.f;
    ps.noise.scrollSpeed = 0.5f;
    auto& pr = go.AddComponent<render::ParticleSystemRenderer>();
    pr.setSharedMaterial(render::makeMaterial({1, 1, 1}, render::ShaderKind::Unlit, "DisperseParticle"));
    // Stays off on the template; setUpParticles switches it on, with a delay, on clones that must
    // remove themselves.
    go.AddComponent<selfDestroy>().setEnabled(false);
    return go;
}

// Collects the meshes of a hierarchy.
void meshesOf(eng::GameObject& go, std::vector<eng::ObjRef>& out) {
    if (go.GetComponent<render::MeshRenderer>()) out.push_back(&go);
    for (int i = 0; i < go.transform().childCount(); ++i)
        meshesOf(go.transform().child(i)->gameObject(), out);
}

// Matches by type name, so whatever component type ends in "Collider" is covered, through the
// whole hierarchy.
void switchOffColliders(eng::GameObject& go) {
    for (eng::Component* c : go.components()) {
        std::string_view name = c->type().name;
        if (name.ends_with("Collider") || name == "CharacterController") c->setEnabled(false);
    }
    for (int i = 0; i < go.transform().childCount(); ++i)
        switchOffColliders(go.transform().child(i)->gameObject());
}

}  // namespace

// The builder is registered the first time a variant is asked for; later calls find the path and
// just load it.
const eng::ObjectTemplate* dispersalParticles(eng::Engine& e, bool forWidgets) {
    const char* path = forWidgets ? "Effects/DisperseParticlesUi" : "Effects/DisperseParticles";
    if (!e.resources().contains(path))
        e.resources().add(path, [forWidgets](eng::Engine& en) -> eng::GameObject& {
            return buildParticles(en, forWidgets);
        });
    return e.resources().load(path);
}

dispersePixels& addDispersal(eng::GameObject& host, std::vector<eng::ObjRef> targets,
                             const DispersalLook& look) {
    eng::Engine& e = host.engine();
    return host.AddComponent<dispersePixels>([&](dispersePixels& d) {
        // At least one, so the division of the budget below never divides by zero, and the default
        // target that Awake picks for an empty list still finds its entries.
        const size_t n = std::max<size_t>(1, targets.size());
        bool widgets = false;
        d.emitterBoxSize.assign(n, eng::Vec3{1, 1, 0});
        for (size_t i = 0; i < targets.size(); ++i)
            if (eng::GameObject* t = targets[i].get();
                t && !t->GetComponent<render::Renderer>() && t->GetComponent<eng::ui::Graphic>()) {
                // One widget among the targets switches the shared template to the widget variant
                // for the whole dispersal.
                widgets = true;
                // The widget's own size in screen pixels, as it is laid out now.
                eng::ui::Rect r = eng::ui::frameOf(*t, eng::ui::screenSize()).screen();
                d.emitterBoxSize[i] = {r.width, r.height, 0};
            }
        d.targetObject = std::move(targets);
        d.disperseParticle = dispersalParticles(e, widgets);
        // The budget is split evenly: 3000 among 4 targets gives 750 apiece. The floor of 1
        // matters because a budget of 0 means a target gets no particles.
        d.maxParticles.assign(n, std::max(1, look.particles / int(n)));
        d.fadingMode = look.fadingMode;
        d.fadingDelay = look.fadingDelay;
        d.fadingDuration = look.fadingDuration;
        d.destroyDelay = look.destroyDelay;
        d.executionInterval = look.executionInterval;
        d.downsampling = look.downsampling;
    });
}

void disperseAndDestroy(eng::GameObject& go, const DispersalLook& look) {
    std::vector<eng::ObjRef> targets;
    meshesOf(go, targets);
    eng::Engine& e = go.engine();
    if (targets.empty()) {
        e.destroy(go);
        return;
    }
    switchOffColliders(go);
    // Taken before the list is moved into addDispersal. With 4 targets 0.2 s apart and a
    // destroyDelay of 3, the object goes after 3 + 0.8 + 0.5 = 4.3 s.
    const float stagger = look.executionInterval * float(targets.size());
    addDispersal(go, std::move(targets), look);
    e.destroy(go, look.destroyDelay + stagger + 0.5f);
}

}  // namespace game::effects
