/*
 * Shows one weapon at a time and sells it for cash. Ownership lives in the preferences, one key
 * per weapon index. Paging moves carIndex and passes it to SelectCar, which records it in
 * SeclectedCarIndex, shows the model and ends in CarPurChaseCheck; buying and unlocking write the
 * preferences first and then run the same check, which sets the buttons, price and picture from
 * what is stored. Cash labels are refilled from the balance after it changes.
 */
#include "frontend/CarSelection.h"

#include "frontend/MenuController.h"
#include "frontend/UIShine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {
namespace {
void setActive(const eng::ObjRef& o, bool on) {
    if (o) o->SetActive(on);
}
// Picks the camera's field of view by weapon index: 0 gives 45, 1 gives 50, and an index without a
// case, such as 10, gives 60.
float fieldOfViewFor(int index) {
    switch (index) {
        case 0:
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
        case 9:
            return 45.f;
        case 1:
        case 6:
        case 8:
            return 50.f;
        default:
            return 60.f;
    }
}
// Only a stored value of exactly 1 counts as owned.
bool owned(int i) {
    return eng::prefs().getInt(keys::purchasedCar(i)) == 1;
}
}  // namespace

void CarSelection::Awake() {
    instance = this;
}

void CarSelection::Start() {
    // The first weapon is granted before SelectCar runs, because the check at its end reads this
    // key and would otherwise offer that weapon for sale on a first run.
    eng::prefs().setInt(keys::purchasedCar(0), 1);
    SelectCar(0);
    if (TotalCash) TotalCash->text = std::to_string(cash::balance());
    setShine(false);
    if (eng::prefs().getInt(keys::kUnlockAllCars) == 1) setActive(Unlockallcars, false);
}

void CarSelection::setShine(bool on) {
    if (!buybtn) return;
    if (auto* shine = buybtn->GetComponent<UIShine>()) shine->setEnabled(on);
}

void CarSelection::SelectCar(int index) {
    isCarMove = true;
    SeclectedCarIndex = index;
    // The spark object goes off first and comes back only when the index matches a list entry; an
    // index outside the list hides all the weapons and leaves it off.
    setActive(sparkObJECT, false);
    setActive(buybtn, false);
    if (weaponcam) weaponcam->fieldOfView = fieldOfViewFor(index);
    for (int k = 0; k < static_cast<int>(myCars.size()); ++k) {
        if (k == index) {
            setActive(myCars[k].Car, true);
            setActive(sparkObJECT, true);
        } else {
            setActive(myCars[k].Car, false);
        }
    }
    CarPurChaseCheck();
}

void CarSelection::NextCar() {
    const int n = static_cast<int>(myCars.size());
    // Wraps at the end: with 12 weapons, index 11 goes to 0. An empty list also gives 0.
    carIndex = carIndex < n - 1 ? carIndex + 1 : 0;
    SelectCar(carIndex);
}

void CarSelection::PrevCar() {
    const int n = static_cast<int>(myCars.size());
    // Wraps the other way: with 12 weapons, index 0 goes to 11.
    carIndex = carIndex > 0 ? carIndex - 1 : n - 1;
    SelectCar(carIndex);
}

void CarSelection::CarPurChaseCheck() {
    const int w = SeclectedCarIndex;
    // Null for an index outside the list; the picture, price and name then keep their old content,
    // while the buttons still follow the stored ownership.
    const Cars* car = w >= 0 && w < static_cast<int>(myCars.size()) ? &myCars[w] : nullptr;
    // Both branches set the same buttons and objects in opposite ways, since the panel is reused
    // from weapon to weapon. A widget switched in one branch only would keep the previous weapon's
    // state.
    if (owned(w)) {
        if (select) select->interactable = true;
        setActive(selectbtn, true);
        setActive(selectbg, true);
        if (buy) buy->interactable = false;
        if (carProperties && car) carProperties->sprite = car->CarProperties;
        if (CarPrice) CarPrice->text = "Ready";
        setActive(carpriceobjet, false);
        setActive(buybtn, false);
        setShine(false);
    } else {
        setActive(selectbtn, false);
        if (select) select->interactable = false;
        setActive(selectbg, false);
        if (buy) buy->interactable = true;
        setActive(carpriceobjet, true);
        setActive(buybtn, true);
        setShine(true);
        if (carProperties && car) carProperties->sprite = car->CarProperties;
        if (CarPrice && car) CarPrice->text = std::to_string(car->carPrice);
    }
    // The name text sits on the picture's first child, so the child count is tested before
    // child(0) is used.
    if (carProperties && car && carProperties->transform().childCount() > 0)
        if (auto* name = carProperties->transform().child(0)->gameObject().GetComponent<eng::ui::Text>())
            name->text = car->CarName;
}

void CarSelection::PurchaseCar() {
    const int w = SeclectedCarIndex;
    if (w < 0 || w >= static_cast<int>(myCars.size())) return;
    Cars& car = myCars[w];
    // Payment is tried before ownership is written, so a refusal leaves the preferences alone and
    // only shows the notice, hidden again after 2 seconds.
    if (!cash::purchase(car.carPrice)) {
        setActive(notEnoughCash, true);
        Invoke("HideNoEnoughCash", 2.f);
        return;
    }
    // Must come before CarPurChaseCheck, which decides by this key and not by isPurchased.
    eng::prefs().setInt(keys::purchasedCar(w), 1);
    car.isPurchased = true;
    if (TotalCash) TotalCash->text = std::to_string(cash::balance());
    if (auto* menu = eng::Engine::current().findObjectOfType<MenuController>()) menu->updateAllCash();
    CarPurChaseCheck();
}

void CarSelection::HideNoEnoughCash() {
    setActive(notEnoughCash, false);
    // Drops hide calls still queued by further refused purchases.
    CancelInvoke("HideNoEnoughCash");
}

void CarSelection::SelectedCar() {
    // Stores the weapon on show; CarPurChaseCheck makes the select button interactable only when
    // that weapon is owned.
    eng::prefs().setInt(keys::kSelectedCar, SeclectedCarIndex);
}

void CarSelection::AfterPurchse_UnlockAllCars() {
    // Runs over kWeaponCount, not the list, so keys 0 to 11 are set whatever myCars holds; adding
    // a thirteenth weapon means raising the constant. The separate flag written next makes Start
    // hide the unlock offer.
    for (int i = 0; i < kWeaponCount; ++i) eng::prefs().setInt(keys::purchasedCar(i), 1);
    eng::prefs().setInt(keys::kUnlockAllCars, 1);
    setActive(Unlockallcars, false);
    CarPurChaseCheck();
    eng::Log::info("carpurchased");
}

void CarSelection::After_WatchVideo() {
    eng::prefs().setInt(keys::kCoin, 1);
    cash::add(500);
    if (TotalCash) TotalCash->text = std::to_string(cash::balance());
}

// Operations are registered under string names. "HideNoEnoughCash" is also the string given to
// Invoke and CancelInvoke, so a rename has to change it in all three places.
void CarSelection::reflect(eng::TypeBuilder<CarSelection>& b) {
    b.op("SelectCar", &CarSelection::SelectCar)
        .op("NextCar", &CarSelection::NextCar)
        .op("PrevCar", &CarSelection::PrevCar)
        .op("CarPurChaseCheck", &CarSelection::CarPurChaseCheck)
        .op("PurchaseCar", &CarSelection::PurchaseCar)
        .op("HideNoEnoughCash", &CarSelection::HideNoEnoughCash)
        .op("SelectedCar", &CarSelection::SelectedCar)
        .op("AfterPurchse_UnlockAllCars", &CarSelection::AfterPurchse_UnlockAllCars)
        .op("After_WatchVideo", &CarSelection::After_WatchVideo)
        .op("WatchVideo_Call", &CarSelection::WatchVideo_Call)
        .op("CarMove", &CarSelection::CarMove);
    b.field("SeclectedCarIndex", &CarSelection::SeclectedCarIndex).field("carIndex", &CarSelection::carIndex);
    b.field("isCarMove", &CarSelection::isCarMove);
    b.ref("CarPrice", &CarSelection::CarPrice).ref("TotalCash", &CarSelection::TotalCash);
    b.ref("notEnoughCash", &CarSelection::notEnoughCash).ref("selectbtn", &CarSelection::selectbtn);
    b.ref("buybtn", &CarSelection::buybtn).ref("Unlockallcars", &CarSelection::Unlockallcars);
}

}  // namespace game
