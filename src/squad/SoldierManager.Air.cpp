// The gunship's passengers: the soldiers near the player climb in while he flies it and are let out
// one a tap, those it carried as a count first, under a parachute when it hovers high.
#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneUI.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "squad/SoldierManager.h"

namespace {

constexpr float DropSpread = 2.f;              // metres either way around the gunship
constexpr float ParachuteAbove = 25.f;         // height of the gunship above which one is worn

AirplaneControl* FlownAircraft() {
    const AirplaneManager* planes = AirplaneManager::Instance;
    return planes ? planes->ActiveAirplaneControl.Get() : nullptr;
}

// Passengers held as a number and real soldiers share the same seats: 6 counted and 2 picked up
// make 8.
int Carried(const AirplaneControl& plane) {
    return plane.SoldiersSimulated + static_cast<int>(plane.SoldiersPickedUp.size());
}

void ShowButton(ObjectRef AirplaneUI::*button, bool on) {
    if (AirplaneUI* panels = AirplaneUI::Instance) Show(panels->*button, on);
}

} // namespace

// Two draws choose the type: 0.6 times 0.75 gives 45% for the first prefab, 15% for its
// alternative, then 24% and 16% for the last two. Returns null if the regime, the prefab or the
// made object is missing, or if the object has no SoldierMotor.
SoldierMotor* SoldierManager::MakePassenger(const Vector3& at) {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return nullptr;
    const float a = Random::Value();
    const float b = Random::Value();
    const TemplateRef& prefab = a < 0.6f ? (b < 0.75f ? regime->RegimeMGSoldierT1 : regime->RegimeMGSoldierAltT1)
                                         : (b < 0.6f ? regime->RegimeRPG7SoldierT1 : regime->RegimeSniperSoldierT1);
    if (!prefab) return nullptr;
    Object* made = Instantiate(prefab, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!made) return nullptr;
    Soldier = made;
    return made->GetComponent<SoldierMotor>();
}

void SoldierManager::SoldiersEnterHelicopter() {
    AirplaneControl* plane = FlownAircraft();
    if (!plane) return;
    for (const ObjectRef& person : SoldiersNear) {
        SoldierMotor* soldier = person ? person->GetComponent<SoldierMotor>() : nullptr;
        if (!soldier || soldier->Dead) continue;
        // Checked again for each man, since each boarding takes a seat.
        if (Carried(*plane) >= plane->MaxSoldiersSimulated) {
            ShowButton(&AirplaneUI::SoldiersEnterButton, false);
            continue;
        }
        plane->SoldiersPickedUp.push_back(Ref<SoldierMotor>(soldier));
        // Switched off, not destroyed, so that the exit can bring back the same man.
        soldier->GetObject().SetActive(false);
        ShowButton(&AirplaneUI::SoldiersExitButton, true);
    }
    // Those who found no seat leave the list as well.
    SoldiersNear.clear();
}

void SoldierManager::SoldiersExitHelicopter() {
    AirplaneControl* plane = FlownAircraft();
    if (!plane) return;
    const Vector3 from = plane->GetTransform().Position();
    const Vector3 drop = from + Vector3(Random::Range(-DropSpread, DropSpread), 0.f, Random::Range(-DropSpread, DropSpread));
    SoldierMotor* out = nullptr;
    if (plane->SoldiersSimulated > 0) {
        out = MakePassenger(drop);
        // The count is lowered only after a man has been made, so a failed tap loses nobody.
        if (!out) return;
        plane->SoldiersSpawned.push_back(Ref<SoldierMotor>(out));
        plane->SoldiersSimulated -= 1;
    } else {
        // The last entry is used below without a null test, so lost soldiers must leave the list
        // first.
        DropMissing(plane->SoldiersPickedUp);
        if (plane->SoldiersPickedUp.empty()) {
            // The button goes at the tap that finds nobody left, not at the one that lets out the
            // last man.
            ShowButton(&AirplaneUI::SoldiersExitButton, false);
            return;
        }
        // The last to board is the first out.
        out = plane->SoldiersPickedUp.back().Get();
        plane->SoldiersPickedUp.pop_back();
        // Moved before he is switched on, so he does not appear where he boarded.
        out->GetTransform().SetPosition(drop);
        out->GetObject().SetActive(true);
    }
    const RegimeManager* regime = RegimeManager::Instance;
    // This is the gunship's world height, not its height over the ground; at exactly 25 no
    // parachute is given.
    if (from.y <= ParachuteAbove || !regime || !regime->ParachuteGreen) return;
    Object& man = out->GetObject();
    Object* canopy = Instantiate(regime->ParachuteGreen, man.GetTransform().Position(), Math::Euler({0.f, 90.f, 0.f}));
    if (!canopy) return;
    // Parented to the man so that the canopy moves with him.
    canopy->GetTransform().SetParent(&man);
    Parachute = canopy;
    out->Parachute = canopy;
}
