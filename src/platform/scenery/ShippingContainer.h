#pragma once
// A shipping container (20 or 40 foot): ribbed steel sides, doors at the back (-z end is the front,
// with the doors), corner posts; solid, with a flat roof to stand on at `containerHeight`.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

constexpr float kContainerHeight = 2.6f;

struct ContainerLook {
    std::string name = "Container";
    bool long40 = false;  // 12.2 m instead of 6.1 m
    render::Color body{0.7f, 0.25f, 0.15f};
    render::Color frame{0.25f, 0.25f, 0.25f};
};

float containerLength(const ContainerLook& look);
// Children "Body", "Frame"; one box collider on the root.
GameObject& buildContainer(Engine& e, const ContainerLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
