/*
 * Registers the render module's component types with the type registry through one function. It
 * registers the UI types before its own, so a caller needs only this call to get both sets.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiTypes.h"

namespace eng::render {

void registerRenderTypes() {
    // The modules its components use, first.
    eng::ui::registerUiTypes();
    eng::registerTypes<Renderer, Camera, Light, LensFlare, LineRenderer, ParticleSystemRenderer,
                       ParticleSystem, MeshRenderer, MeshFilter, TrailRenderer>();
}

}  // namespace eng::render
