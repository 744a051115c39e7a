#pragma once
// Things to hide behind and to keep people in or out: concrete walls, sandbag walls, chain-link
// fences, road barriers. Each runs along x, centred on its root. Walls and sandbags are solid; a
// fence's posts are, its wire is not (shots pass through it).
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

enum class BarrierType { Wall, Sandbags, Fence, RoadBarrier };

struct BarrierLook {
    std::string name;  // empty: the type's name
    BarrierType type = BarrierType::Wall;
    float length = 10;
    float height = 2.5f;     // walls and fences; sandbags and road barriers have their own
    bool razorWire = false;  // coils along the top of walls and fences
    render::Color color{0.6f, 0.58f, 0.55f};
};

const char* barrierTypeName(BarrierType type);
GameObject& buildBarrier(Engine& e, const BarrierLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
