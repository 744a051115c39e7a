#include "content/ContentTypes.h"

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "mission/MissionFixture.h"
#include "platform/core/TypeRegistry.h"

namespace {

using namespace eng;

class ContentTypes : public missiontest::MissionTest {};

// Every scene of the build list, every resource template, and a stretch of play of each mode (which
// builds the level, shoots and kills): nothing they add is missing from the registry.
TEST_F(ContentTypes, EveryTypeTheScenesAndTemplatesUseIsRegistered) {
    const size_t missingBefore = TypeRegistry::global().missing().size();
    const SceneList& scenes = e.sceneList();
    for (int i = 0; i < scenes.count(); ++i) {
        SCOPED_TRACE(scenes.at(i)->name);
        ASSERT_NO_THROW(e.loadSceneNow(scenes.at(i)->name));
        frame(3);
    }
    for (const std::string& path : e.resources().paths()) {
        SCOPED_TRACE(path);
        ASSERT_NO_THROW(e.destroy(e.instantiate(*e.resources().load(path))));
        frame();
    }
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        start(mode, 0);
        okWhenShown();
        run(1.f);
        killOne(true);
        run(1.f);
    }
    const auto& missing = TypeRegistry::global().missing();
    EXPECT_EQ(
        std::vector<std::string>(missing.begin() + static_cast<ptrdiff_t>(missingBefore), missing.end()),
        std::vector<std::string>{});
    for (const std::string& line : log) EXPECT_EQ(line.find("not registered"), std::string::npos) << line;
}

}  // namespace
