// The weapon panel, its showroom and the menu's 3D backdrop.
#include "content/MainMenuParts.h"
#include "content/Showroom.h"
#include "content/Weapons.h"
#include "frontend/CarSelection.h"
#include "frontend/UIShine.h"
#include "frontend/menupanel.h"
#include "player/Rigs.h"

namespace game::menu {
namespace {
using namespace ui;

constexpr const char* kMenu = "MenuController";
constexpr const char* kWeapons = "CarSelection";
// The showroom sits far below the backdrop so the weapon camera sees nothing else.
constexpr eng::Vec3 kShowroom{0, -200, 0};
constexpr float kCameraDistance = 2.5f, kCameraHeight = 0.2f;
}  // namespace

eng::GameObject& buildWeaponPanel(Scene& s) {
    auto& panel = node(s.canvas, "WeaponPanel", fill());
    auto& ctl = panel.AddComponent<CarSelection>();
    text(panel, "WeaponTitle", pinned(0.5f, 1, 0, -60, 700, 80), "SELECT WEAPON", 52);
    auto& cash = cashBox(s, panel, "Weapon", 1);
    s.menu.totalcash_car_selection = &cash;
    ctl.TotalCash = &cash;

    auto& view = node(panel, "WeaponView", at(-170, 30, 760, 400));
    view.AddComponent<eng::ui::RawImage>().texture = "weapon_camera";
    auto& prev = button(panel, "PrevWeaponButton", at(-590, 30, 80, 120), "arrow_left", "<", color::grey, 48);
    onClick(prev, panel, kWeapons, "PrevCar");
    auto& next = button(panel, "NextWeaponButton", at(250, 30, 80, 120), "arrow_right", ">", color::grey, 48);
    onClick(next, panel, kWeapons, "NextCar");

    auto& props = image(panel, "WeaponProperties", pinned(1, 0.5f, -190, 40, 320, 300), "", color::white);
    text(props.gameObject(), "WeaponName", pinned(0.5f, 1, 0, 30, 320, 50), "", 34);
    ctl.carProperties = &props;
    ctl.CarPrice = &text(panel, "WeaponPrice", pinned(1, 0, -160, 210, 200, 50), "", 34);
    auto& priceTag = node(panel, "PriceDisplay", pinned(1, 0, -300, 210, 60, 60));
    image(priceTag, "PriceCoin", fill(), "coin", color::gold);
    ctl.carpriceobjet = &priceTag;

    auto& buy =
        button(panel, "BuyButton", pinned(1, 0, -190, 120, 260, 90), "button_big", "BUY", color::gold, 40);
    buy.gameObject().AddComponent<UIShine>();
    onClick(buy, panel, kWeapons, "PurchaseCar");
    ctl.buy = &buy;
    ctl.buybtn = &buy.gameObject();
    auto& selectBg =
        image(panel, "SelectBg", pinned(1, 0, -190, 120, 280, 110), "select_bg", color::green, 0.4f);
    selectBg.raycastTarget = false;
    ctl.selectbg = &selectBg.gameObject();
    auto& select = button(panel, "WeaponSelectButton", pinned(1, 0, -190, 120, 260, 90), "button_big",
                          "SELECT", color::green, 40);
    onClick(select, panel, kWeapons, "SelectedCar");
    onClick(select, s.levelList, "LevelSelection", "selectlevel");
    ctl.select = &select;
    ctl.selectbtn = &select.gameObject();

    auto& notice = image(panel, "NotEnoughCash", at(0, 0, 520, 140), "dialog", color::red, 0.95f);
    text(notice.gameObject(), "NotEnoughCashText", fill(), "NOT ENOUGH CASH", 40);
    notice.gameObject().SetActive(false);
    ctl.notEnoughCash = &notice.gameObject();

    auto& unlockAll = button(panel, "UnlockAllWeaponsButton", pinned(0, 0, 150, 70, 240, 70), "button",
                             "UNLOCK ALL", color::gold, 26);
    onClick(unlockAll, panel, kWeapons, "AfterPurchse_UnlockAllCars");
    ctl.Unlockallcars = &unlockAll.gameObject();
    auto& video = button(panel, "WeaponVideoButton", pinned(0, 0, 400, 70, 220, 70), "button", "FREE +200",
                         color::green, 26);
    onClick(video, s.controller, kMenu, "WatchVideo_Call");
    auto& back =
        button(panel, "WeaponBackButton", pinned(0, 1, 80, -60, 110, 70), "button", "BACK", color::grey, 26);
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
    content::filmShowroom(cam, 760, 400);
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
    // The drag area is the weapon view on the panel (its rectangle in fractions of the screen).
    player::addShowroomSpin(s.e, {.camera = &cam,
                                  .podium = &table,
                                  .model = &table,
                                  .area = {(640.f - 170.f - 380.f) / 1280.f, (360.f + 30.f - 200.f) / 720.f,
                                           760.f / 1280.f, 400.f / 720.f},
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
