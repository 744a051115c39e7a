#pragma once
// A stretch of water: a rippled, slightly see-through surface just above the flat ground (a river,
// a harbour basin, a lake), with a thin solid layer under it that stops bullets, and optional
// banks along its long sides. Boats float at `kWaterLevel`.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace eng::scenery {

constexpr float kWaterLevel = 0.08f;

struct WaterLook {
    std::string name = "Water";
    float width = 30;    // across (x)
    float length = 300;  // along (z)
    bool banks = true;   // stone edges along both long sides
    render::Color color{0.3f, 0.46f, 0.58f, 0.88f};
    render::Color bank{0.45f, 0.43f, 0.4f};
};

// A tile of soft ripples in shades of blue; it repeats across the water (and can scroll).
render::TexturePtr rippleTexture();
// Children "Surface" (the drawn water; scroll its material's texture to make it flow) and "Banks".
GameObject& buildWater(Engine& e, const WaterLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
