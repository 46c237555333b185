// Boarding orders: the soldiers near the player climb onto a transport vehicle he drives and off
// it again, or get into an armoured carrier and out of it.
#include <algorithm>

#include "infantry/SoldierMotor.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "squad/SoldierManager.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankUI.h"

namespace {

constexpr float StepOffBehind = 5.f;           // metres behind the vehicle
constexpr float StepOutBehind = 6.f;           // out of a carrier's back door
constexpr float StepOutSpread = 1.f;           // metres either way

TankControl* ActiveVehicle() {
    const TankManager* tanks = TankManager::Instance;
    return tanks && tanks->ActiveTank ? tanks->ActiveTank->GetComponentInParent<TankControl>() : nullptr;
}

SoldierMotor* LiveSoldier(const ObjectRef& person) {
    SoldierMotor* soldier = person ? person->GetComponent<SoldierMotor>() : nullptr;
    return soldier && !soldier->Dead ? soldier : nullptr;
}

void HoldOnSeat(SoldierMotor& soldier, bool frozen) {
    if (Rigidbody* body = soldier.HumanRigidBody.Get()) {
        body->IsKinematic = frozen;
        body->Constraints = frozen ? Freeze::All : Freeze::Rotation;
        if (!frozen) body->WakeUp();
    }
    soldier.OnTruck = frozen;
    soldier.SpeedMultiplier = frozen ? 0.f : 1.f;
}

int CarriedInside(const TankControl& tank) {
    return tank.SoldiersSimulated + static_cast<int>(tank.SoldiersPassiveInside.size());
}

} // namespace

void SoldierManager::SoldiersEnterVehicle() {
    TankControl* tank = ActiveVehicle();
    if (!tank || (tank->Type != 4 && tank->Type != 5)) return;
    for (const ObjectRef& person : SoldiersFollowing) {
        const size_t seat = tank->Soldiers.size();
        if (static_cast<int>(seat) >= tank->MaxSoldiers || seat >= tank->SoldierPositions.size()) break;
        SoldierMotor* soldier = LiveSoldier(person);
        if (!soldier) continue;
        Transform& body = soldier->GetTransform();
        body.SetParent(&tank->GetObject(), false);
        body.SetLocalPosition(tank->SoldierPositions[seat]);
        body.SetLocalEulerAngles({0.f, 0.f, 0.f});
        HoldOnSeat(*soldier, true);
        tank->Soldiers.push_back(person);
    }
    SoldiersStayCommand();
    SoldiersFollowing.clear();
    SoldiersNear.clear();
}

void SoldierManager::SoldiersExitVehicle() {
    TankControl* tank = ActiveVehicle();
    if (!tank) return;
    DropMissing(tank->Soldiers);
    if (!tank->Soldiers.empty()) {
        const ObjectRef person = tank->Soldiers.back();
        tank->Soldiers.pop_back();
        if (auto* soldier = person->GetComponent<SoldierMotor>()) {
            const Transform& at = tank->GetTransform();
            Transform& body = soldier->GetTransform();
            body.SetParent(nullptr, true);
            body.SetPosition(at.Position() - at.Forward() * StepOffBehind);
            body.SetEulerAngles({0.f, body.EulerAngles().y, 0.f});
            HoldOnSeat(*soldier, false);
        }
    }
    SoldiersStayCommand();
    SoldiersFollowing.clear();
    SoldiersNear.clear();
}

void SoldierManager::SoldiersEnterInsideTank() {
    TankControl* tank = ActiveVehicle();
    if (!tank) return;
    TankUI* panels = TankUI::Instance;
    for (const ObjectRef& person : SoldiersNear) {
        if (CarriedInside(*tank) >= tank->MaxSoldiersPassiveInside) break;
        SoldierMotor* soldier = LiveSoldier(person);
        if (!soldier || soldier->Civilian) continue;
        tank->SoldiersPassiveInside.push_back(Ref<SoldierMotor>(soldier));
        soldier->GetObject().SetActive(false);
        if (panels) Show(panels->SoldiersExitFromInsideTankButton, true);
    }
    if (panels && CarriedInside(*tank) >= tank->MaxSoldiersPassiveInside) Show(panels->SoldiersEnterInsideTankButton, false);
    SoldiersNear.clear();
}

void SoldierManager::SoldiersExitFromInsdeTank() {
    TankControl* tank = ActiveVehicle();
    if (!tank) return;
    const Transform& at = tank->GetTransform();
    const Vector3 door = at.Position() - at.Forward() * StepOutBehind +
                         Vector3(Random::Range(-StepOutSpread, StepOutSpread), 0.f, Random::Range(-StepOutSpread, StepOutSpread));
    if (tank->SoldiersSimulated > 0) {
        SoldierMotor* made = MakePassenger(door);
        if (!made) return;
        tank->SoldiersSpawned.push_back(Ref<SoldierMotor>(made));
        tank->SoldiersSimulated -= 1;
        return;
    }
    DropMissing(tank->SoldiersPassiveInside);
    if (tank->SoldiersPassiveInside.empty()) {
        if (TankUI* panels = TankUI::Instance) Show(panels->SoldiersExitFromInsideTankButton, false);
        return;
    }
    SoldierMotor* soldier = tank->SoldiersPassiveInside.back().Get();
    tank->SoldiersPassiveInside.pop_back();
    soldier->GetTransform().SetPosition(door);
    soldier->GetObject().SetActive(true);
}
