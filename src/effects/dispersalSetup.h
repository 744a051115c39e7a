#pragma once
// Ready-made dispersal effects for scene code: the particle template the game uses, a dispersal put
// on a host for chosen targets, and an object that breaks into particles as it is removed.
#include <vector>

#include "effects/dispersePixels.h"

namespace game::effects {

// The particle template of the game's dispersals, registered once per engine as
// "Effects/DisperseParticles": a burst of small unlit squares that drift apart and fall, with a
// disabled selfDestroy. `forWidgets` gives the variant sized for widget targets (whose particle
// systems count in screen pixels).
const eng::ObjectTemplate* dispersalParticles(eng::Engine& e, bool forWidgets = false);

struct DispersalLook {
    FOM fadingMode = FOM::outInstantly;
    int particles = 3000;  // shared among the targets
    float fadingDelay = 0.1f;
    float fadingDuration = 0.3f;
    float destroyDelay = 3;
    float executionInterval = 0;
    int downsampling = 4;
};

// Puts a dispersal for `targets` on `host` (left enabled: it runs whenever the host becomes active,
// or when enabled again). Widget targets get the widget particles and an emitter the size of the
// widget. Call it while building the scene, before the host is first active, or inside a batch.
dispersePixels& addDispersal(eng::GameObject& host, std::vector<eng::ObjRef> targets,
                             const DispersalLook& look = {});

// Breaks `go` into particles now and destroys it once they are gone: every mesh in its hierarchy
// is a target, faded out at once. Its colliders are switched off at once.
void disperseAndDestroy(eng::GameObject& go, const DispersalLook& look = {});

}  // namespace game::effects
