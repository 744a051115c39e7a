#pragma once
// A small scene for the dispersal tests: a main camera at the origin looking along +z over a
// 1280 by 720 screen, mesh targets in front of it, a canvas for widget targets, and a particle
// template of the kind the game uses. Frames advance 1/60 s of real time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/dispersalSetup.h"
#include "effects/dispersePixels.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace dispersal_test {

using namespace eng;
using game::effects::dispersePixels;
using game::effects::FOM;

class DispersalWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        Random::seed(7);
        ui::setScreenSize({1280, 720});
        auto& camGo = engine.createObject("Main Camera");
        camGo.tag = "MainCamera";
        cam = &camGo.AddComponent<render::Camera>();
        sink = Log::addSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
        Log::setConsole(false);
    }
    void TearDown() override {
        Log::removeSink(sink);
        Log::setConsole(true);
        Time::setTimeScale(1);
        ui::setScreenSize({1920, 1080});
    }

    // A 2 × 2 box at (x, 0, 10), unlit in one colour, with a material that offers every faded
    // property: "_Color" alpha 0.8, "_TintColor" alpha 0.6, "_Cutoff" 0.5.
    GameObject& box(const char* name, float x = 0, render::Color c = {1, 0, 0, 1}) {
        auto& go = engine.createObject(name);
        auto& r =
            render::addMesh(go, render::meshes::box({2, 2, 2}), {c.r, c.g, c.b}, render::ShaderKind::Unlit);
        auto m = r.sharedMaterial();
        m->setColor("_Color", c.withAlpha(0.8f));
        m->setColor("_TintColor", render::Color{1, 1, 1, 0.6f});
        m->setFloat("_Cutoff", 0.5f);
        go.transform().setPosition({x, 0, 10});
        return go;
    }
    GameObject& canvas() {
        if (!canvasGo) {
            canvasGo = &engine.createObject("Canvas");
            canvasGo->layer = 5;
            canvasGo->AddComponent<ui::Canvas>().referenceResolution = {1280, 720};
        }
        return *canvasGo;
    }
    // A widget with its bottom-left corner at (x, y) on the screen, w by h pixels.
    ui::Image& image(const char* name, float x, float y, float w, float h, Vec3 colour = {0, 0, 1}) {
        auto& go = engine.createObject(name, &canvas().transform());
        go.layer = 5;
        auto& p = go.AddComponent<ui::RectPlacement>();
        p.anchorMin = p.anchorMax = {0, 0};
        p.pivot = {0, 0};
        p.anchoredPosition = {x, y};
        p.sizeDelta = {w, h};
        auto& img = go.AddComponent<ui::Image>();
        img.color = colour;
        return img;
    }

    // A dispersal on its own object, switched off; `enable()` runs it.
    dispersePixels& dispersal(std::vector<ObjRef> targets,
                              const std::function<void(dispersePixels&)>& set = {}) {
        auto& host = engine.createObject("Dispersal");
        return host.AddComponent<dispersePixels>([&](dispersePixels& d) {
            d.targetObject = std::move(targets);
            d.disperseParticle = game::effects::dispersalParticles(engine);
            if (set) set(d);
            d.setEnabled(false);
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.f / 60.f);
    }
    // Runs frames until `seconds` of game time have passed since the engine started.
    void until(float seconds) {
        while (Time::time() < seconds - 1e-4f) engine.step(1.f / 60.f);
    }
    bool logged(const std::string& line) const {
        for (const auto& l : logs)
            if (l == line) return true;
        return false;
    }

    Engine engine;
    render::Camera* cam = nullptr;
    GameObject* canvasGo = nullptr;
    std::vector<std::string> logs;
    int sink = 0;
};

}  // namespace dispersal_test
