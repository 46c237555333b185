/*
 * Polls the player's distance and serves him in two rings. The timer first settles the outer one,
 * where a missing worker is made, and looks at the inner one only if he is inside the outer; there
 * the vehicle he is driving gets its fuel. Work starts on enabling, and the first check comes 3 s
 * later.
 */
#include "vehicles/GasStationControl.h"

#include "frame/QuickTextUI.h"
#include "government/CivilianManager.h"
#include "platform/Describe.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"

namespace {
constexpr float AreaRangeSqr = 3600.f;         // 60 m
constexpr float NearRangeSqr = 144.f;          // 12 m
constexpr float FullTank = 100.f;
constexpr float TopUpAt = 99.f;                // a tank above this is full enough

// Height counts too, as the full vector is squared: 30 m along and 40 m up gives 900 + 1600 =
// 2500, inside the 3600 ring.
float PlayerDistanceSqr(const Transform& t) {
    const Vector3 d = t.Position() - PlayerMotor::PlayerPos;
    return glm::dot(d, d);
}
} // namespace

void GasStationControl::OnEnable() {
    // Stopping first keeps a re-enabled station from running two timers.
    StopAllRoutines();
    StartRoutine("MainTimer");
}

Routine GasStationControl::MainTimer() {
    for (;;) {
        co_await Wait(3.f);
        CheckPlayerArea();
        if (PlayerInArea) CheckPlayerNear();
    }
}

void GasStationControl::CheckPlayerArea() {
    PlayerInArea = PlayerDistanceSqr(GetTransform()) < AreaRangeSqr;
    if (!PlayerInArea) return;
    // A reference to a destroyed worker tests false, so the list is emptied and refilled; if the
    // spawn fails, it stays empty and the next check tries again.
    if (!OilWorkers.empty() && OilWorkers.front()) return;
    OilWorkers.clear();
    SpawnOilWorker();
}

void GasStationControl::SpawnOilWorker() {
    const CivilianManager* civilians = CivilianManager::Instance;
    const Object* spot = OilWorkerSpawnPos.Get();
    if (!civilians || !civilians->CivilianOilWorkerT1 || !spot) return;
    Object* worker = Instantiate(civilians->CivilianOilWorkerT1, spot->GetTransform().Position(), Math::Euler({0.f, 0.f, 0.f}));
    if (!worker) return;
    OilWorker = ObjectRef(worker);
    OilWorkers.push_back(OilWorker);
}

void GasStationControl::CheckPlayerNear() {
    PlayerNear = PlayerDistanceSqr(GetTransform()) < NearRangeSqr;
    if (PlayerNear) RefuelPlayerVehicle();
}

void GasStationControl::RefuelPlayerVehicle() {
    const PlayerMotor* player = PlayerMotor::Instance;
    const TankManager* tanks = TankManager::Instance;
    if (!player || !player->DrivingTank || !tanks) return;
    const Object* vehicle = tanks->ActiveTank.Get();
    TankControl* tank = vehicle ? vehicle->GetComponent<TankControl>() : nullptr;
    // The margin stops a nearly full tank from being topped up, with its message, at each check:
    // 99.5 is left alone, 99 or 80 goes to 100.
    if (!tank || tank->FuelOil > TopUpAt) return;
    tank->FuelOil = FullTank;
    if (QuickTextUI* quick = QuickTextUI::Instance) quick->SetColorText("Vehicle Refueled");
}

void GasStationControl::Describe(TypeInfo<GasStationControl>& t) {
    t.Field("Destroyed", &GasStationControl::Destroyed)
        .Field("OilWorkerSpawnPos", &GasStationControl::OilWorkerSpawnPos).Required()
        .Field("PlayerInArea", &GasStationControl::PlayerInArea)
        .Field("PlayerNear", &GasStationControl::PlayerNear)
        .Field("OilWorkers", &GasStationControl::OilWorkers)
        .Field("OilWorker", &GasStationControl::OilWorker);
    t.Routine("MainTimer", &GasStationControl::MainTimer)
        .Method("CheckPlayerArea", &GasStationControl::CheckPlayerArea)
        .Method("SpawnOilWorker", &GasStationControl::SpawnOilWorker)
        .Method("CheckPlayerNear", &GasStationControl::CheckPlayerNear)
        .Method("RefuelPlayerVehicle", &GasStationControl::RefuelPlayerVehicle);
}

REGISTER_COMPONENT(GasStationControl);
