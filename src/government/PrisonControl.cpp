/*
 * Staffs a prison with guards only when the player comes near and switches them off when he
 * leaves. A timer checks the distance; inside the radius it first switches the existing guards on,
 * then adds more if the list is short. New guards go to towers, walls, yard and gate in that
 * order, each step looking at the count the earlier ones left. Every guard passes through
 * PlaceGuard, whose list is what the switching and the counting rely on.
 */
#include "government/PrisonControl.h"

#include <cmath>

#include "government/GarrisonHelpers.h"
#include "government/PrisonCellBlockControl.h"
#include "government/PrisonGateControl.h"
#include "government/PrisonGuardTowerControl.h"
#include "government/PrisonWallControl.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {
constexpr float NearRadius = 250.f;
}

// Enabling can happen more than once in an object's life, hence a restart rather than a plain
// start.
void PrisonControl::OnEnable() { RestartRoutine("MainTimer"); }

Routine PrisonControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerInArea();
    }
}

void PrisonControl::CheckPlayerInArea() {
    if (!garrison::PlayerInside(GetTransform().Position(), NearRadius)) {
        DisableGuards();
        PlayerInArea = false;
        return;
    }
    // Must come before the count below, because switching also drops guards who are gone and so
    // makes the size true.
    EnableGuards();
    // With 4 towers the target is 6 guards. From an empty list h is 2: two in towers, two on walls
    // (2 < 4), one in the yard (4 < 6) and one at the gate (5 < 7) make 6 in a single pass, if
    // every spot is available.
    if (PrisonGuardsAll.size() < PrisonGuardTowers.size() + 2) SpawnSimulatedGuards();
    PlayerInArea = true;
}

void PrisonControl::EnableGuards() {
    GuardsDisabled = false;
    SwitchGuards(true);
}

void PrisonControl::DisableGuards() {
    GuardsDisabled = true;
    SwitchGuards(false);
}

// Last to first: a guard gone from the scene leaves the list, the others are switched.
void PrisonControl::SwitchGuards(bool on) {
    for (int i = static_cast<int>(PrisonGuardsAll.size()) - 1; i >= 0; --i) {
        if (SoldierMotor* guard = PrisonGuardsAll[i].Get()) guard->GetObject().SetActive(on);
        else PrisonGuardsAll.erase(PrisonGuardsAll.begin() + i);
    }
}

void PrisonControl::SpawnSimulatedGuards() {
    // Half the towers, a half going to the even neighbour: 1 gives 0, 3 give 2, 5 give 2.
    const int h = static_cast<int>(std::nearbyint(static_cast<float>(PrisonGuardTowers.size()) / 2.f));
    // Only the first h towers in the list are manned, and one that already has a guard is passed
    // over.
    for (int i = h - 1; i >= 0; --i) {
        PrisonGuardTowerControl* tower = i < static_cast<int>(PrisonGuardTowers.size()) ? PrisonGuardTowers[i].Get() : nullptr;
        if (tower && tower->PrisonGuardsInTower.empty()) SpawnGuardInTower(*tower);
    }
    // Counts anew at each use, since every step may have added guards.
    const auto listed = [this] { return static_cast<int>(PrisonGuardsAll.size()); };
    // The two draws are independent, so both guards may land on the same wall. The empty check
    // keeps the random index from being taken on a list with nothing in it.
    if (listed() < h + 2 && !Walls.empty()) {
        for (int n = 0; n < 2; ++n)
            if (const PrisonWallControl* wall = Walls[Random::Range(0, static_cast<int>(Walls.size()))].Get()) SpawnGuardOnWall(*wall);
    }
    if (listed() < h + 4) SpawnGuardInYard(GetTransform().Position() + Vector3(Random::Range(-2.f, 2.f), 0.f, 0.f));
    if (listed() < h + 5 && RefPrisonGateControl) SpawnGuardOnGate(*RefPrisonGateControl);
}

// Returns null, with nothing added to the list, when the template is missing or the new object is
// no soldier; callers that keep the guard must test for it.
SoldierMotor* PrisonControl::PlaceGuard(const Vector3& position) {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime || !regime->PoliceOfficerT1) return nullptr;
    // The quaternion is written w first, so this is no rotation at all and guards start unturned
    // wherever they stand.
    Object* made = Instantiate(regime->PoliceOfficerT1, position, Quaternion(1.f, 0.f, 0.f, 0.f));
    SoldierMotor* guard = made ? made->GetComponent<SoldierMotor>() : nullptr;
    if (!guard) return nullptr;
    PrisonGuard = made;
    PrisonGuardsAll.emplace_back(guard);
    return guard;
}

void PrisonControl::SpawnGuardInTower(PrisonGuardTowerControl& tower) {
    // A tower without a spawn spot uses its own position.
    const Object* spot = tower.PrisonGuardSpawnPos ? tower.PrisonGuardSpawnPos.Get() : &tower.GetObject();
    // Recording him in the tower is what makes the next pass treat it as manned.
    if (SoldierMotor* guard = PlaceGuard(spot->GetTransform().Position())) tower.PrisonGuardsInTower.emplace_back(guard);
}

// Raised by 6 above the wall's own position.
void PrisonControl::SpawnGuardOnWall(const PrisonWallControl& wall) { PlaceGuard(wall.GetTransform().Position() + Vector3(0.f, 6.f, 0.f)); }

void PrisonControl::SpawnGuardInYard(const Vector3& position) { PlaceGuard(position); }

// The offset of 2 runs along the world's z axis, whichever way the gate is turned.
void PrisonControl::SpawnGuardOnGate(const PrisonGateControl& gate) { PlaceGuard(gate.GetTransform().Position() + Vector3(0.f, 0.f, 2.f)); }

void PrisonControl::Describe(TypeInfo<PrisonControl>& t) {
    using P = PrisonControl;
    t.Field("PrisonGuardsAll", &P::PrisonGuardsAll).Field("PrisonCellBlocks", &P::PrisonCellBlocks)
        .Field("PrisonGuardTowers", &P::PrisonGuardTowers).Field("Walls", &P::Walls)
        .Field("RefPrisonGateControl", &P::RefPrisonGateControl).Field("PlayerInArea", &P::PlayerInArea)
        .Field("PrisonGuard", &P::PrisonGuard).Field("GuardsDisabled", &P::GuardsDisabled);
    // RestartRoutine uses this same name to find the timer.
    t.Routine("MainTimer", &P::MainTimer);
}

REGISTER_COMPONENT(PrisonControl);
