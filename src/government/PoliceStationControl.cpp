/*
 * Keeps a station staffed with cars and officers and hides them while the player is away. Starting
 * places a first batch, then a timer pass checks the player's distance, drops destroyed units from
 * the two lists, pulls back strays and fills up what is missing. Cars and officers share one
 * template function for placing; they differ in template, spawn point, folder and quota. The
 * quotas are read from the justice ministry each time, so a change there takes effect at a later
 * pass without any call to the station.
 */
#include "government/PoliceStationControl.h"

#include "government/GarrisonHelpers.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {

constexpr float NearRadius = 400.f;

// Without a ministry the quota is 0, which stops new placements but removes nothing already there.
int CarQuota() { return MinistryOfJusticeManager::Instance ? MinistryOfJusticeManager::Instance->PoliceCarsDeployedPerStation : 0; }

int OfficerQuota() {
    return MinistryOfJusticeManager::Instance ? MinistryOfJusticeManager::Instance->PoliceOfficersDeployedPerStation : 0;
}

// A car whose motor or mesh is gone counts as not rendered, so it can still be recalled.
bool Rendered(const TankControl& car) {
    const TankMotor* motor = car.RefTankMotor.Get();
    const MeshRenderer* mesh = motor ? motor->TankMainMeshRend.Get() : nullptr;
    return mesh && mesh->IsVisible();
}

// Compares squares and excludes the limit itself: with a range of 50, a unit 30 and 40 away gives
// 2500, which is not beyond.
bool Beyond(const Transform& unit, const Vector3& centre, float range) {
    const Vector3 d = unit.Position() - centre;
    return glm::dot(d, d) > range * range;
}

// Places one at a time while fewer than the quota less the list's size (read again after each)
// have been placed in this call: half the shortfall, rounded up.
template <typename Unit>
void TopUp(std::vector<Ref<Unit>>& list, int quota, const TemplateRef* source, const Object* at, ObjectRef& placedLast,
           const ObjectRef& folder) {
    // A null source stands for a missing manager and an empty one for an unset template; either
    // way, or without a spawn point, nothing is placed.
    if (!source || !*source || !at) return;
    // The bound falls as the list grows. With a quota of 5 and an empty list the tests are 0 < 5,
    // 1 < 4, 2 < 3 and 3 < 2, so three are placed. The next call adds one (0 < 2, then 1 < 1) and
    // the one after adds the last.
    for (int placed = 0; placed < quota - static_cast<int>(list.size()); ++placed) {
        Object* made = Instantiate(*source, at->GetTransform().Position(), at->GetTransform().Rotation(), folder.Get());
        Unit* unit = made ? made->GetComponent<Unit>() : nullptr;
        if (!unit) return;
        placedLast = made;
        list.emplace_back(unit);
    }
}

} // namespace

void PoliceStationControl::OnStart() {
    // The routine begins with a 10 s wait, so the first units come from the two calls below it.
    StartRoutine("MainTimer");
    SpawnPoliceCars();
    SpawnPoliceOfficers();
}

Routine PoliceStationControl::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        // Distance is polled, so crossing the 400 m line may go unnoticed for up to 10 s.
        CheckPlayerInArea();
        UpdatePoliceCars();
        UpdatePoliceOfficers();
    }
}

void PoliceStationControl::CheckPlayerInArea() {
    if (garrison::PlayerInside(GetTransform().Position(), NearRadius)) {
        // While the flag is set the folders are not switched on again; leaving the area clears it
        // and allows the next entry to do so.
        if (PlayerInArea) return;
        PlayerInArea = true;
        ActivatePoliceCarsAndOfficers();
        return;
    }
    DeactivatePoliceCarsAndOfficers();
    PlayerInArea = false;
}

void PoliceStationControl::ActivatePoliceCarsAndOfficers() {
    // Units are placed under these folders, so one switch covers all that remain there.
    if (PoliceCarFolder) PoliceCarFolder->SetActive(true);
    if (PoliceOfficerFolder) PoliceOfficerFolder->SetActive(true);
}

void PoliceStationControl::DeactivatePoliceCarsAndOfficers() {
    if (PoliceCarFolder) PoliceCarFolder->SetActive(false);
    if (PoliceOfficerFolder) PoliceOfficerFolder->SetActive(false);
}

// A car off screen beyond the patrol radius goes back to its spawn point, turned as it was; one
// on screen is left where the player sees it.
void PoliceStationControl::UpdatePoliceCars() {
    const Vector3 centre = GetTransform().Position();
    // Runs from the end because erasing shifts the later entries down, and those have already been
    // handled.
    for (int i = static_cast<int>(PoliceCars.size()) - 1; i >= 0; --i) {
        TankControl* car = PoliceCars[i].Get();
        if (!car) {
            PoliceCars.erase(PoliceCars.begin() + i);
            continue;
        }
        if (CarSpawnPos && Beyond(car->GetTransform(), centre, VehiclePatrolRange) && !Rendered(*car))
            car->GetTransform().SetPosition(CarSpawnPos->GetTransform().Position());
    }
    // Counted after the loop has removed lost cars, so each loss opens a place in the same pass.
    if (static_cast<int>(PoliceCars.size()) < CarQuota()) SpawnPoliceCars();
}

void PoliceStationControl::SpawnPoliceCars() {
    const VehicleManager* vehicles = VehicleManager::Instance;
    // The template's address is taken only if the manager exists; otherwise a null goes in and
    // TopUp does nothing.
    TopUp(PoliceCars, CarQuota(), vehicles ? &vehicles->PolicePickup : nullptr, CarSpawnPos.Get(), PoliceCar, PoliceCarFolder);
}

// A strayed officer is called back on screen or off.
void PoliceStationControl::UpdatePoliceOfficers() {
    const Vector3 centre = GetTransform().Position();
    for (int i = static_cast<int>(PoliceOfficers.size()) - 1; i >= 0; --i) {
        SoldierMotor* officer = PoliceOfficers[i].Get();
        if (!officer) {
            PoliceOfficers.erase(PoliceOfficers.begin() + i);
            continue;
        }
        // Position alone is set, so the officer keeps his heading and whatever orders he had.
        if (ExitPos && Beyond(officer->GetTransform(), centre, VehiclePatrolRange))
            officer->GetTransform().SetPosition(ExitPos->GetTransform().Position());
    }
    // The size test skips the call when the quota is met or exceeded, as happens after the
    // ministry lowers it; surplus officers stay.
    if (static_cast<int>(PoliceOfficers.size()) < OfficerQuota()) SpawnPoliceOfficers();
}

void PoliceStationControl::SpawnPoliceOfficers() {
    const RegimeManager* regime = RegimeManager::Instance;
    TopUp(PoliceOfficers, OfficerQuota(), regime ? &regime->PoliceOfficerT1 : nullptr, ExitPos.Get(), PoliceOfficer,
          PoliceOfficerFolder);
}

void PoliceStationControl::Describe(TypeInfo<PoliceStationControl>& t) {
    using P = PoliceStationControl;
    t.Field("PoliceCars", &P::PoliceCars).Field("PoliceOfficers", &P::PoliceOfficers)
        .Field("VehiclePatrolRange", &P::VehiclePatrolRange).Field("PlayerInArea", &P::PlayerInArea)
        .Field("CarSpawnPos", &P::CarSpawnPos).Field("ExitPos", &P::ExitPos)
        .Field("PoliceCar", &P::PoliceCar).Field("PoliceOfficer", &P::PoliceOfficer)
        .Field("PoliceCarFolder", &P::PoliceCarFolder).Field("PoliceOfficerFolder", &P::PoliceOfficerFolder);
    // The name must match the string given to StartRoutine in OnStart.
    t.Routine("MainTimer", &P::MainTimer);
}

REGISTER_COMPONENT(PoliceStationControl);
