#pragma once
// The weapon panel: one weapon at a time on a turntable with its name, properties picture and
// price or "Ready"; paging, buying with cash and picking the weapon taken into missions.
#include <vector>

#include "frontend/Cars.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class CarSelection : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "CarSelection";
    static inline eng::Ref<CarSelection> instance;
    static constexpr int kWeaponCount = 12;

    eng::ObjRef point1, point2;
    eng::Ref<eng::ui::Image> carProperties;  // its first child carries the name text
    eng::Ref<eng::ui::Text> CarPrice;
    std::vector<Cars> myCars;
    bool isCarMove = false;
    int SeclectedCarIndex = 0;
    eng::Ref<eng::ui::Button> buy;
    eng::Ref<eng::ui::Button> select;
    eng::Ref<eng::ui::Text> TotalCash;
    eng::ObjRef notEnoughCash;
    int carIndex = 0;
    eng::ObjRef buybtn;  // carries the shine effect
    eng::ObjRef selectbtn;
    eng::ObjRef selectbg;
    eng::ObjRef carpriceobjet;
    eng::ObjRef sparkObJECT;
    eng::ObjRef Unlockallcars;
    eng::Ref<eng::render::Camera> weaponcam;

    void Awake() override;
    void Start() override;

    void SelectCar(int index);
    void NextCar();
    void PrevCar();
    void CarPurChaseCheck();
    void PurchaseCar();
    void HideNoEnoughCash();
    void SelectedCar();
    void AfterPurchse_UnlockAllCars();
    void After_WatchVideo();
    void WatchVideo_Call() {}
    void CarMove() { isCarMove = true; }

    static void reflect(eng::TypeBuilder<CarSelection>& b);

  private:
    void setShine(bool on);
};

}  // namespace game
