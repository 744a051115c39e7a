/*
 * Lays out a rectangle of water as a thin collider, two optional bank boxes and a drawn plane on
 * top. Waters made here share one ripple texture, which is painted in code on first use.
 */
#include "platform/scenery/Water.h"

#include <cmath>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Meshes.h"
#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

render::TexturePtr rippleTexture() {
    static render::TexturePtr shared = [] {
        constexpr int kSize = 64;
        render::Image img(kSize, kSize);
        constexpr float kTau = 6.2831853f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
                // u and v enter the sines only in whole multiples of a full turn, so the pattern
                // meets itself at the tile's edges. Starting from 0.5, two waves of 0.25 keep w
                // within 0 to 1.
                const float w = 0.5f + 0.25f * std::sin(kTau * (u * 2 + 0.3f * std::sin(kTau * v))) +
                                0.25f * std::sin(kTau * (v * 3 + u));
                auto level = [w](float lo, float hi) {
                    return static_cast<uint8_t>(255.f * (lo + (hi - lo) * w));
                };
                img.setPixel(x, y, {level(0.55f, 0.85f), level(0.75f, 0.95f), 255, 255});
            }
        auto tex = std::make_shared<render::Texture>(std::move(img), "WaterRipples");
        tex->wrap = render::WrapMode::Repeat;
        return tex;
    }();
    return shared;
}

GameObject& buildWater(Engine& e, const WaterLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    // The solid layer: bullets stop at the surface.
    m.collider({look.width, kWaterLevel, look.length}, {0, kWaterLevel / 2, 0});
    if (look.banks) {
        const auto bank = m.surface("Banks", look.bank, SurfaceKind::Rock);
        // The centre is half the bank's width outside the water, so the inner face meets its edge:
        // for width 30, 15.6 - 0.6 = 15.
        for (float sx : {-1.f, 1.f})
            m.box(bank, {1.2f, 0.5f, look.length}, {sx * (look.width / 2 + 0.6f), 0.2f, 0});
    }
    GameObject& root = m.build();
    auto& surface = e.createObject("Surface", &root.transform());
    surface.layer = root.layer;
    surface.transform().setLocalPosition({0, kWaterLevel, 0});
    // About one cell per 20 units, so the default 30 by 300 gives 1 by 15. The lower bound of 1
    // keeps a plane narrower than 20 from having no cells.
    const int cellsX = std::max(1, static_cast<int>(look.width / 20)),
              cellsZ = std::max(1, static_cast<int>(look.length / 20));
    auto& r = render::addMesh(surface, render::meshes::plane(look.width, look.length, cellsX, cellsZ),
                              look.color, render::ShaderKind::Transparent);
    r.castShadows = false;
    r.sharedMaterial()->setMainTexture(rippleTexture());
    r.sharedMaterial()->setSurface(SurfaceKind::Water);
    r.sharedMaterial()->setFloat("_Glossiness", 0.8f);
    return root;
}

}  // namespace eng::scenery
