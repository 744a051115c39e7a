#pragma once
// The front end's scenes as the game builds them, headless: a fresh save, the game's content, an
// ad bridge that records every call, and helpers to step time and tap buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/RecordingAds.h"

namespace fetest {

class SceneTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        eng::setPrefs(store.get());
        game::registerContent(e);
    }
    void TearDown() override {
        eng::setPrefs(nullptr);
        eng::Log::setConsole(true);
    }

    // Loads a scene and runs its first frame, as the game would.
    void load(const std::string& name) {
        e.loadSceneNow(name);
        frame();
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) frame();
    }
    // Taps the button on the active object with that name, then runs the frame it lands in.
    void press(const std::string& name) {
        auto why = eng::ui::pressByName(name);
        ASSERT_FALSE(why) << name << ": " << *why;
        frame();
    }
    eng::GameObject& obj(const std::string& name) {
        eng::GameObject* go = nullptr;
        e.forEachObject([&](eng::GameObject& o) {
            if (!go && o.name == name) go = &o;
        });
        if (!go) throw std::runtime_error("no object " + name);
        return *go;
    }
    bool active(const std::string& name) { return obj(name).activeInHierarchy(); }
    std::string textOf(const std::string& name) { return obj(name).GetComponent<eng::ui::Text>()->text; }
    template <class T>
    T& comp() {
        T* c = e.findObjectOfType<T>(true);
        if (!c) throw std::runtime_error("no component");
        return *c;
    }
    eng::PrefStore& prefs() { return *store; }
    int count(const std::string& call) const { return ads.count(call); }

    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::inMemory();
    // Every call the menus make into the ad manager.
    testsupport::RecordingAds& ads = game::installAds<testsupport::RecordingAds>(e);
};

}  // namespace fetest
