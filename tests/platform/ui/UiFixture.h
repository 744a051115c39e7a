#pragma once
// Small scenes of canvases and widgets for the UI tests. Screen 1280 by 720 with a 1280 by 720
// reference, so reference pixels are screen pixels unless a test changes the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;

// Collects error lines while alive and keeps them off the console.
struct ErrorLines {
    std::vector<std::string> lines;
    int id;
    ErrorLines() {
        Log::setConsole(false);
        id = Log::addSink([this](LogLevel l, std::string_view s) {
            if (l == LogLevel::Error) lines.emplace_back(s);
        });
    }
    ~ErrorLines() {
        Log::removeSink(id);
        Log::setConsole(true);
    }
};

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        setScreenSize({1280, 720});
    }
    void TearDown() override { setScreenSize({1920, 1080}); }

    GameObject& canvas(const char* name, int order = 0, bool raycaster = true) {
        auto& go = engine.createObject(name);
        go.AddComponent<Canvas>().sortingOrder = order;
        if (raycaster) go.AddComponent<GraphicRaycaster>();
        return go;
    }
    // A widget centred at (x, y) in reference pixels from the bottom-left, w by h.
    GameObject& widget(GameObject& parent, const char* name, float x, float y, float w = 100, float h = 100) {
        auto& go = engine.createObject(name, &parent.transform());
        auto& p = go.AddComponent<RectPlacement>();
        p.anchorMin = p.anchorMax = {0, 0};
        p.anchoredPosition = {x, y};
        p.sizeDelta = {w, h};
        return go;
    }
    Button& button(GameObject& parent, const char* name, float x, float y, float w = 100, float h = 100) {
        auto& go = widget(parent, name, x, y, w, h);
        go.AddComponent<Image>();
        auto& b = go.AddComponent<Button>();
        b.onClick.addListener([this, n = std::string(name)] { clicks.push_back(n); });
        return b;
    }
    std::string hitName(Vec2 p) {
        Selectable* s = hitTest(p);
        return s ? s->gameObject().name : "";
    }

    Engine engine;
    std::vector<std::string> clicks;
};

}  // namespace uitest
