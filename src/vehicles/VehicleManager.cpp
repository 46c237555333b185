/*
 * Fills the roads round the player with traffic. A repeating pass lists the road nodes in a ring
 * about him, keeps those with no vehicle deployed, and at random gives some of them a vehicle
 * until the cap is reached. A vehicle comes from the pool when it holds one; otherwise a new one
 * is made from a weighted draw of templates. Returned vehicles are switched off and move from the
 * driving list back to the pool. The cap follows the state's fuel and is worked out after placing,
 * so a change takes effect in the next pass.
 */
#include "vehicles/VehicleManager.h"

#include <algorithm>
#include <array>

#include "government/MinistryOfStateManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankControl.h"

VehicleManager* VehicleManager::Instance = nullptr;

namespace {
constexpr float PassWait = 6.f;

// Compares the drivers by address, which is how both lists avoid holding one twice.
bool Listed(const std::vector<Ref<RoadNavi>>& list, const RoadNavi* driver) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<RoadNavi>& r) { return r.Get() == driver; });
}

void Unlist(std::vector<Ref<RoadNavi>>& list, const RoadNavi* driver) {
    // remove_if moves the kept entries to the front in their old order and erase cuts off the
    // rest; a driver that is not listed changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<RoadNavi>& r) { return r.Get() == driver; }),
               list.end());
}
} // namespace

void VehicleManager::OnCreate() { Instance = this; }

void VehicleManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VehicleManager::OnStart() {
    // Zero counts as unset and becomes 0.5, at which about half of the free nodes are drawn in a
    // pass.
    if (TrafficFactor == 0.f) TrafficFactor = 0.5f;
    StartRoutine("MainTimer");
}

Routine VehicleManager::MainTimer() {
    // The first pass runs before any wait, under the cap as it stands before the first
    // MaxVehiclesUpdate.
    FindNewRoadsNearPlayer();
    PlaceVehiclesOnRoads();
    for (;;) {
        co_await Wait(PassWait);
        FindNewRoadsNearPlayer();
        PlaceVehiclesOnRoads();
        MaxVehiclesUpdate();
    }
}

void VehicleManager::FindNewRoadsNearPlayer() {
    // Both lists are emptied before the check for a road graph, so that without one no old nodes
    // are left for PlaceVehiclesOnRoads.
    NewRoadWaypointsNear.clear();
    RoadWaypointsNear.clear();
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;                        // no road graph: nothing to fill
    // His body, not the per-frame copy of its position, which lags a frame behind a scene's start.
    const Object* body = PlayerMotor::Player.Get();
    const Vector3 player = body ? body->GetTransform().Position() : PlayerMotor::PlayerPos;
    RoadWaypointsNear = roads->SpawnNodesInRing(player, SpawnRangeMin, SpawnRangeMax);
    for (const Ref<RoadControl>& node : RoadWaypointsNear)
        if (node->VehiclesDeployed.empty()) NewRoadWaypointsNear.push_back(node);
}

void VehicleManager::PlaceVehiclesOnRoads() {
    // Placing may make a vehicle, whose start reaches back into these lists: walk a copy.
    const std::vector<Ref<RoadControl>> nodes = NewRoadWaypointsNear;
    for (const Ref<RoadControl>& node : nodes) {
        const bool drawn = Random::Value() < TrafficFactor;
        // The count is read again for each node, so the cap can end placing midway through the
        // list. The cast keeps the comparison signed: a cap below zero places nothing instead of
        // turning into a huge unsigned number.
        if (drawn && static_cast<int>(Vehicles.size()) < MaxVehicles && node) PlaceVehicleFromPool(*node);
    }
}

void VehicleManager::MaxVehiclesUpdate() {
    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    if (!state) return;                        // the cap stays as it was
    // Fuel 5 gives exactly MaxVehiclesStart, and each step of fuel moves the cap by 6: a start of
    // 40 gives 52 at fuel 7 and 10 at fuel 0.
    MaxVehicles = MaxVehiclesStart + 6 * state->Fuel - 30;
}

void VehicleManager::PlaceVehicleFromPool(RoadControl& roadwaypoint) {
    if (VehiclesInPool.empty()) {
        AddVehiclesToPool(roadwaypoint);
        return;
    }
    RoadNavi* driver = VehiclesInPool.front().Get();
    // Taken off the pool before the null check, so a dead entry is used up rather than met again
    // by the next call.
    VehiclesInPool.erase(VehiclesInPool.begin());
    if (!driver) return;                       // a wreck at the front costs this node its vehicle
    // The object to move and switch on is the tank control's if the driver has one, otherwise the
    // driver's own; ReturnVehicleToPool picks the object to switch off by the same rule.
    Object& vehicle = driver->RefTankControl ? driver->RefTankControl->GetObject() : driver->GetObject();
    vehicle.GetTransform().SetPosition(roadwaypoint.GetTransform().Position());
    driver->RoadwaypointFront = Ref<RoadControl>(&roadwaypoint);
    vehicle.SetActive(true);
    driver->SetNewDirection();
    roadwaypoint.VehicleDeploy(*driver);
    AddVehicle(*driver);
}

void VehicleManager::AddVehiclesToPool(RoadControl& roadwaypoint) {
    struct Pick {
        int upTo;
        TemplateRef VehicleManager::*vehicle;
    };
    // The bounds must ascend, since the first row that reaches the draw wins: 40 takes the first
    // row, 41 the second and 83 the sixth.
    static constexpr std::array<Pick, 9> table{{{40, &VehicleManager::VQ_OilTankerT1},
                                                {50, &VehicleManager::VQ_ConcreteMixerT1},
                                                {60, &VehicleManager::Sumo_HiLand1973WhiteT1},
                                                {70, &VehicleManager::Sumo_Samurai1965WhiteT1},
                                                {80, &VehicleManager::VQ_Heidi1967WhiteT1},
                                                {85, &VehicleManager::VQ_CargoPro1968T1},
                                                {90, &VehicleManager::VQ_Cargo1965BlueT1},
                                                {95, &VehicleManager::VQ_Cargo1965GreenT1},
                                                {100, &VehicleManager::VQ_Safari1967T1}}};
    // Both ends are included, so the first row owns 41 of the 101 values, 0 to 40. The last bound
    // must stay at least as high as the highest draw, or find_if would return the end, which is
    // then dereferenced.
    const int draw = Random::RangeInclusive(0, 100);
    const Pick& pick = *std::find_if(table.begin(), table.end(), [&](const Pick& p) { return draw <= p.upTo; });
    const TemplateRef& source = this->*pick.vehicle;
    if (!source) return;
    const Transform& at = roadwaypoint.GetTransform();
    Object* made = Instantiate(source, at.Position(), at.Rotation());
    if (!made) return;
    Vehicle = ObjectRef(made);
    RoadNavi* driver = made->GetComponentInChildren<RoadNavi>(true);
    if (!driver) {
        Log::ProgrammingError("VehicleManager: the vehicle template \"", made->Name, "\" has no RoadNavi");
        return;
    }
    if (!Listed(VehiclesInPool, driver)) VehiclesInPool.push_back(Ref<RoadNavi>(driver));
    AddVehicle(*driver);
}

void VehicleManager::ReturnVehicleToPool(RoadNavi& vehicleroadnavi) {
    const TankControl* tank = vehicleroadnavi.RefTankControl.Get();
    // Drivers flagged MilitaryPickupAPC and police vehicles are left untouched, so they stay in
    // Vehicles and never enter the pool here.
    if (vehicleroadnavi.MilitaryPickupAPC || (tank && tank->Police)) return;
    Object& vehicle = tank ? tank->GetObject() : vehicleroadnavi.GetObject();
    vehicle.SetActive(false);
    if (!Listed(VehiclesInPool, &vehicleroadnavi)) VehiclesInPool.push_back(Ref<RoadNavi>(&vehicleroadnavi));
    Unlist(Vehicles, &vehicleroadnavi);
}

void VehicleManager::AddVehicle(RoadNavi& vehicleroadnavi) {
    if (!Listed(Vehicles, &vehicleroadnavi)) Vehicles.push_back(Ref<RoadNavi>(&vehicleroadnavi));
}

void VehicleManager::Describe(TypeInfo<VehicleManager>& t) {
    using M = VehicleManager;
    t.Field("TrafficFactor", &M::TrafficFactor)
        .Field("ReturnToPoolRange", &M::ReturnToPoolRange)
        .Field("SpawnRangeMax", &M::SpawnRangeMax)
        .Field("SpawnRangeMin", &M::SpawnRangeMin)
        .Field("MaxVehiclesStart", &M::MaxVehiclesStart)
        .Field("MaxVehicles", &M::MaxVehicles)
        .Field("VQ_OilTankerT1", &M::VQ_OilTankerT1)
        .Field("VQ_Cargo1965GreenT1", &M::VQ_Cargo1965GreenT1)
        .Field("VQ_ConcreteMixerT1", &M::VQ_ConcreteMixerT1)
        .Field("Sumo_Samurai1965WhiteT1", &M::Sumo_Samurai1965WhiteT1)
        .Field("Sumo_HiLand1973WhiteT1", &M::Sumo_HiLand1973WhiteT1)
        .Field("VQ_Heidi1967WhiteT1", &M::VQ_Heidi1967WhiteT1)
        .Field("VQ_CargoPro1968T1", &M::VQ_CargoPro1968T1)
        .Field("VQ_Cargo1965BlueT1", &M::VQ_Cargo1965BlueT1)
        .Field("VQ_Safari1967T1", &M::VQ_Safari1967T1)
        .Field("PolicePickup", &M::PolicePickup)
        .Field("NewRoadWaypointsNear", &M::NewRoadWaypointsNear)
        .Field("RoadWaypointsNear", &M::RoadWaypointsNear)
        .Field("Vehicles", &M::Vehicles)
        .Field("VehiclesInPool", &M::VehiclesInPool)
        .Field("Vehicle", &M::Vehicle);
    // The name must match the one OnStart passes to StartRoutine.
    t.Routine("MainTimer", &M::MainTimer)
        .Method("FindNewRoadsNearPlayer", &M::FindNewRoadsNearPlayer)
        .Method("PlaceVehiclesOnRoads", &M::PlaceVehiclesOnRoads)
        .Method("MaxVehiclesUpdate", &M::MaxVehiclesUpdate);
}

REGISTER_COMPONENT(VehicleManager);
