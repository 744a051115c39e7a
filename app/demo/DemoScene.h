#pragma once
// A small scene that exercises every pass (sky, fog, lit meshes, cutout, transparent, a line, a
// trail, UI widgets, overlay text): the render demo shows it and its tests check its pixels.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Overlay.h"

namespace demo {

struct DemoScene {
    eng::render::Camera* camera = nullptr;
    eng::render::Color horizon, zenith, ground;
};

DemoScene buildDemoScene(eng::Engine& e);
// The scene's text: a title and a rich-text line, in the top-left corner.
void drawDemoOverlay(eng::render::Overlay& o, const eng::render::OverlayFrame& f);

}  // namespace demo
