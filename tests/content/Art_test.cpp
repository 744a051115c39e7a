/*
 * Checks the painted sprites from both ends. Built scenes are loaded and reduced to a set of
 * picture names, each of which must lead to a registered texture with something drawn on it. The
 * painter is also called directly, to show that it repeats itself, tells names apart and refuses
 * malformed ones. Registration comes before the lookups by name, while direct painting is tested
 * without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "frontend/CarSelection.h"
#include "frontend/LevelSelection.h"
#include "media/art/Sprites.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/Image.h"

namespace {

using eng::render::Image;

// Every sprite a built scene names: on its images, and in the fields that swap pictures in later
// (the level list's stars, the weapons' property cards, the missions' target portraits).
std::set<std::string> spritesOfScene(const char* scene) {
    // The engine and its scene end with this call, so the names are copied out as strings and
    // nothing returned points into them.
    eng::Engine e;
    e.makeCurrent();
    game::registerContent(e);
    e.loadSceneNow(scene);
    std::set<std::string> names;
    for (auto* img : e.findObjectsOfType<eng::ui::Image>(true))
        if (!img->sprite.empty()) names.insert(img->sprite);
    for (auto* l : e.findObjectsOfType<game::LevelSelection>(true)) {
        names.insert(l->stars_lock_img);
        names.insert(l->stars_open_img);
        names.insert(l->stars_done_img);
    }
    for (auto* c : e.findObjectsOfType<game::CarSelection>(true))
        for (const auto& car : c->myCars) names.insert(car.CarProperties);
    for (auto* g : e.findObjectsOfType<game::GameController>(true))
        for (const auto& s : g->sprTarget) names.insert(s);
    return names;
}

// Not blank: something is opaque and the picture has more than a couple of colours.
bool drawsSomething(const Image& img) {
    // A set keeps each colour once, so its size is the number of different colours sampled.
    std::set<uint32_t> colours;
    bool opaque = false;
    // Samples every second row and column, about a quarter of the pixels, so detail lying solely
    // on odd ones goes unseen.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            auto p = img.pixel(x, y);
            opaque = opaque || p.a > 128;
            // Packs the channels into one key, alpha lowest: opaque red becomes 0xFF0000FF. The
            // same colour at two opacities therefore counts twice.
            colours.insert(uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a);
        }
    // One flat shape on a clear background gives two colours and fails; a third, such as a shaded
    // edge, lets it pass.
    return opaque && colours.size() >= 3;
}

TEST(Art, EverySpriteTheScenesNameIsAPaintedPicture) {
    game::art::registerSprites();
    std::set<std::string> all;
    for (const char* scene : {"Startup", "MainMenu", "Snow GP", "City GP", "City GP New"}) {
        auto names = spritesOfScene(scene);
        // Guards against a scene that names next to nothing, which would leave the loop below
        // little to check.
        EXPECT_GT(names.size(), 5u) << scene;
        all.insert(names.begin(), names.end());
    }
    for (const auto& name : all) {
        auto tex = eng::render::findTexture(name);
        // A missing texture ends the test before it is dereferenced, whereas a blank one is
        // reported and the loop goes on.
        ASSERT_TRUE(tex) << "no picture for \"" << name << "\"";
        EXPECT_TRUE(drawsSomething(tex->image())) << name << " is blank";
    }
    // The pattern names are among them, so the parameter parsing is exercised too.
    EXPECT_TRUE(all.count("targets/mode2_level40"));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](auto& n) { return n.starts_with("weapon_props/"); }));
}

TEST(Art, PicturesAreTheSameOnEveryRunAndDifferWhereTheirNamesDo) {
    auto a = game::art::paintSprite("targets/mode1_level03");
    auto b = game::art::paintSprite("targets/mode1_level03");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(0, std::memcmp(a->data(), b->data(), a->byteSize()));
    // Pairs that must not come out alike: a button and its pressed look, two targets, two weapons.
    const std::pair<const char*, const char*> different[] = {
        {"button", "button_pressed"},
        {"button_round", "button_round_pressed"},
        {"targets/mode1_level03", "targets/mode1_level04"},
        {"weapon_props/damage=35,range=40,zoom=30,stability=70",
         "weapon_props/damage=100,range=96,zoom=95,stability=72"},
        {"stars_locked", "stars_open"},
        {"stars_open", "stars_done"},
    };
    for (auto [x, y] : different) {
        auto p = game::art::paintSprite(x), q = game::art::paintSprite(y);
        ASSERT_TRUE(p && q) << x << " / " << y;
        // The comparison reads p's byte count from both pictures, so a shorter q would be read
        // past its end.
        ASSERT_EQ(p->byteSize(), q->byteSize());
        EXPECT_NE(0, std::memcmp(p->data(), q->data(), p->byteSize())) << x << " looks like " << y;
    }
}

TEST(Art, NamesOutsideTheCatalogueGetNoPicture) {
    // Each name breaks one rule, such as a mode of 0, a level that is no number, a missing
    // stability or an unknown fourth key.
    for (const char* name :
         {"", "no_such_sprite", "targets/mode0_level01", "targets/mode2_levelx", "targets/mode2",
          "weapon_props/damage=10,range=20,zoom=30", "weapon_props/damage=10,range=20,zoom=30,speed=4",
          "weapon_props/damage=a,range=20,zoom=30,stability=40"})
        EXPECT_FALSE(game::art::paintSprite(name)) << name;
    game::art::registerSprites();
    EXPECT_FALSE(eng::render::findTexture("no_such_sprite"));
}

}  // namespace
