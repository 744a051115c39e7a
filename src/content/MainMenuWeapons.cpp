// The weapon panel, its showroom and the menu's 3D backdrop.
#include "content/MainMenuParts.h"
#include "content/Showroom.h"
#include "content/Weapons.h"
#include "frontend/CarSelection.h"
#include "frontend/UIShine.h"
#include "frontend/WeaponStats.h"
#include "frontend/menupanel.h"
#include "media/art/Icons.h"
#include "player/Rigs.h"

namespace game::menu {
namespace {
using namespace ui;
using eng::ui::Alignment;

constexpr const char* kMenu = "MenuController";
constexpr const char* kWeapons = "CarSelection";
// The showroom sits far below the backdrop so the weapon camera sees nothing else.
constexpr eng::Vec3 kShowroom{0, -200, 0};
// A little above the rifle, so that seen from either end it still shows its top.
constexpr float kCameraDistance = 2.6f, kCameraHeight = 0.75f;
// The weapon camera's picture, and the view on the panel that shows it at the same shape.
constexpr eng::Vec2 kFilm{760, 400};
constexpr eng::Vec2 kViewSize{608, 320};
}  // namespace

eng::GameObject& buildWeaponPanel(Scene& s) {
    auto& panel = screenPanel(s, "WeaponPanel", {1150, 490});
    auto& ctl = panel.AddComponent<CarSelection>();
    text(panel, "WeaponTitle", pinned(0.5f, 1, 0, -45, 600, 70), "SELECT WEAPON", 48);
    auto& cash = cashBox(s, panel, "Weapon", 1);
    s.menu.totalcash_car_selection = &cash;
    ctl.TotalCash = &cash;

    // The view keeps the weapon camera's picture's shape.
    auto& view = node(panel, "WeaponView", pinned(0.5f, 0.5f, -175, 10, kViewSize.x, kViewSize.y));
    view.AddComponent<eng::ui::RawImage>().texture = "weapon_camera";
    auto& prev = button(panel, "PrevWeaponButton", at(-535, 10, 70, 110), "arrow_left", "<", color::grey, 48);
    onClick(prev, panel, kWeapons, "PrevCar");
    auto& next = button(panel, "NextWeaponButton", at(185, 10, 70, 110), "arrow_right", ">", color::grey, 48);
    onClick(next, panel, kWeapons, "NextCar");

    auto& props = image(panel, "WeaponProperties",
                        pinned(1, 1, -185, -120 - art::kWeaponCardHeight / 2.f, float(art::kWeaponCardWidth),
                               float(art::kWeaponCardHeight)),
                        "", color::white);
    text(props.gameObject(), "WeaponName", pinned(0.5f, 1, 0, 24, 330, 40), "", 32);
    ctl.carProperties = &props;
    // Each bar of the card with its name on its left and its figure on its right.
    auto& stats = props.gameObject().AddComponent<WeaponStats>();
    stats.weapons = &ctl;
    for (const auto& w : content::kWeapons) stats.ratings.push_back({w.damage, w.range, w.zoom, w.stability});
    const char* ratingNames[] = {"DAMAGE", "RANGE", "ZOOM", "STABILITY"};
    const float cardW = float(art::kWeaponCardWidth);
    for (int i = 0; i < 4; ++i) {
        const float y = art::weaponCardRowY(i);
        const std::string n = ratingNames[i];
        Place name{{10, 0}, {cardW * art::kWeaponCardBarFrom - 16, 26}, {0, y}, {0, 0.5f}};
        text(props.gameObject(), "Rating" + std::to_string(i), name, n, 17, Alignment::MiddleLeft);
        Place figure{{-10, 0}, {cardW * (1 - art::kWeaponCardBarTo) - 14, 26}, {1, y}, {1, 0.5f}};
        stats.figures[static_cast<size_t>(i)] = &text(props.gameObject(), "RatingValue" + std::to_string(i),
                                                      figure, "", 19, Alignment::MiddleRight);
    }
    ctl.CarPrice = &text(panel, "WeaponPrice", pinned(1, 0, -160, 126, 200, 46), "", 32);
    auto& priceTag = node(panel, "PriceDisplay", pinned(1, 0, -290, 126, 52, 52));
    image(priceTag, "PriceCoin", fill(), "coin", color::gold);
    ctl.carpriceobjet = &priceTag;

    auto& buy =
        button(panel, "BuyButton", pinned(1, 0, -185, 50, 250, 80), "button_big", "BUY", color::gold, 38);
    buy.gameObject().AddComponent<UIShine>();
    onClick(buy, panel, kWeapons, "PurchaseCar");
    ctl.buy = &buy;
    ctl.buybtn = &buy.gameObject();
    auto& selectBg =
        image(panel, "SelectBg", pinned(1, 0, -185, 50, 270, 98), "select_bg", color::green, 0.4f);
    selectBg.raycastTarget = false;
    ctl.selectbg = &selectBg.gameObject();
    auto& select = button(panel, "WeaponSelectButton", pinned(1, 0, -185, 50, 250, 80), "button_big",
                          "SELECT", color::green, 38);
    onClick(select, panel, kWeapons, "SelectedCar");
    onClick(select, s.levelList, "LevelSelection", "selectlevel");
    ctl.select = &select;
    ctl.selectbtn = &select.gameObject();

    auto& notice = image(panel, "NotEnoughCash", at(0, 0, 520, 140), "dialog", color::red, 0.95f);
    text(notice.gameObject(), "NotEnoughCashText", fill(), "NOT ENOUGH CASH", 40);
    notice.gameObject().SetActive(false);
    ctl.notEnoughCash = &notice.gameObject();

    auto& unlockAll = button(panel, "UnlockAllWeaponsButton", pinned(0, 0, 140, 40, 220, 60), "button",
                             "UNLOCK ALL", color::gold, 26);
    onClick(unlockAll, panel, kWeapons, "AfterPurchse_UnlockAllCars");
    ctl.Unlockallcars = &unlockAll.gameObject();
    auto& video = button(panel, "WeaponVideoButton", pinned(0, 0, 380, 40, 220, 60), "button", "FREE +200",
                         color::green, 26);
    onClick(video, s.controller, kMenu, "WatchVideo_Call");
    auto& back =
        button(panel, "WeaponBackButton", pinned(0, 1, 80, -45, 110, 64), "button", "BACK", color::grey, 26);
    onClick(back, s.controller, kMenu, "showInterstitialOnly");
    showScreen(s, back, kMain);

    // The showroom: a turntable with the twelve models, a spark behind the shown one, and the
    // camera that films it for the view above. The camera circles the turntable by itself; a drag
    // across the view spins the turntable, and the camera holds still while it is dragged.
    auto& room = s.e.createObject("WeaponShowroom");
    room.transform().setPosition(kShowroom);
    auto& table = s.e.createObject("WeaponTurntable", &room.transform());
    auto& cam = s.e.createObject("WeaponCamera", &room.transform());
    cam.transform().setLocalPosition({0, kCameraHeight, -kCameraDistance});
    ctl.weaponcam = &cam.AddComponent<eng::render::Camera>();
    content::filmShowroom(cam, static_cast<int>(kFilm.x), static_cast<int>(kFilm.y));
    auto& p1 = s.e.createObject("ShowroomPoint1", &room.transform());
    p1.transform().setLocalPosition({-1.5f, 0, 0});
    auto& p2 = s.e.createObject("ShowroomPoint2", &room.transform());
    p2.transform().setLocalPosition({1.5f, 0, 0});
    ctl.point1 = &p1;
    ctl.point2 = &p2;
    auto& spark = s.e.createObject("Spark", &room.transform());
    spark.transform().setLocalPosition({0, 0, 1});
    ctl.sparkObJECT = &spark;
    for (int i = 0; i < static_cast<int>(content::kWeapons.size()); ++i) {
        const auto& params = content::kWeapons[static_cast<size_t>(i)];
        auto& model = s.e.createObject("Weapon" + std::to_string(i), &table.transform());
        model.SetActive(false);
        content::buildShowroomRifle(model, i);
        ctl.myCars.push_back({params.name, &model, content::propertiesSprite(i), params.price, false});
    }
    // The drag area is the weapon view on the panel, wherever the layout puts it.
    player::addShowroomSpin(s.e, {.camera = &cam,
                                  .podium = &table,
                                  .model = &table,
                                  .areaWidget = &view,
                                  .distance = kCameraDistance,
                                  .height = kCameraHeight});
    return panel;
}

void buildBackdrop(Scene& s, eng::GameObject& mainPanel) {
    auto& env = s.e.createObject("Environment");
    for (const char* part : {"Ground", "Bunker", "Watchtower", "Sandbags"})
        s.e.createObject(part, &env.transform());
    auto& light = s.e.createObject("Directional Light");
    light.transform().setEulerAngles({50, -30, 0});
    auto& snow = s.e.createObject("Snow");
    auto& backdrop = mainPanel.AddComponent<menupanel>();
    backdrop.envirnment = &env;
    backdrop.directionallight = &light;
    backdrop.snow = &snow;
    backdrop.skybox1 = "sky_menu";
    s.menu.env = {&env};
}

}  // namespace game::menu
