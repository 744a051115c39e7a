/*
 * Runs once, on Start, so meshes added below this object later keep their highlights.
 */
#include "effects/offreflection.h"

#include <vector>

#include "platform/render/Renderer.h"

namespace game::effects {

void offreflection::Start() {
    std::vector<eng::render::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (eng::render::MeshRenderer* r : renderers) {
        eng::render::MaterialPtr m = r->material();
        // The keyword picks the shader variant; the float keeps the material's property in step.
        m->enableKeyword("_SPECULARHIGHLIGHTS_OFF");
        m->setFloat("_SpecularHighlights", 0);
    }
}

}  // namespace game::effects
