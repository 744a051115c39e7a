#pragma once
// A small scene that exercises every pass (sky, fog, lit meshes, cutout, transparent, a line, a
// trail, UI widgets, overlay text): the render demo shows it and the display tests check its pixels.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Overlay.h"

namespace eng::render {

struct TestScene {
    Camera* camera = nullptr;
    Color horizon, zenith, ground;
};

TestScene buildTestScene(Engine& e);
// The scene's text: a title and a rich-text line, in the top-left corner.
void drawTestSceneOverlay(Overlay& o, const OverlayFrame& f);

}  // namespace eng::render
