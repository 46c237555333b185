/*
 * Seats the player in a vehicle and lets him out, passes his orders to the vehicles that follow
 * him, and refills each side's vehicles once a minute. Entry and exit both work on ActiveTank and
 * have to be paired, because exit undoes the sensor scaling that entry applies. Orders run from
 * TanksNear into TanksFollowing and reach a vehicle as an Opmode, sometimes with a Waypoint, in
 * its TankAI. For the refill, RegisterVehicle and UnregisterVehicle keep the side lists,
 * RegisterTanks records their sizes shortly after start, and MainTimer calls for a spawn when a
 * list falls below that size.
 */
#include "vehicles/TankManager.h"

#include <algorithm>

#include "frame/CameraManager.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

TankManager* TankManager::Instance = nullptr;

namespace {

constexpr float CommandSensorScale = 3.f;
constexpr float LineSpacing = 6.f;
constexpr float ChargeDistance = 375.f;
constexpr float RespawnPeriod = 60.f;

TankControl* ControlOf(const ObjectRef& vehicle) {
    return vehicle ? vehicle->GetComponentInParent<TankControl>() : nullptr;
}

// A component of a listed vehicle: the command sensor lists the vehicle's collider object, which
// sits under the vehicle's root, or the root itself.
template <typename T> T* OnVehicle(const ObjectRef& vehicle) {
    if (!vehicle) return nullptr;
    // The upward search comes first; a component that sits below the listed object is found only
    // by the downward one.
    if (T* found = vehicle->GetComponentInParent<T>()) return found;
    return vehicle->GetComponentInChildren<T>(true);
}

// The AI of a listed vehicle that can still take orders.
TankAI* OrderableAI(const ObjectRef& vehicle) {
    // Only a control that is found and marked Destroyed blocks the order; a vehicle without any
    // TankControl still goes on to the AI lookup.
    const TankControl* tank = ControlOf(vehicle);
    if (tank && tank->Destroyed) return nullptr;
    return OnVehicle<TankAI>(vehicle);
}

// Switches the rigidbody and the capsule together, so that physics cannot pull the seated player
// away from the part he is parented to. Either component may be absent.
void SetPlayerBodyFree(PlayerMotor& player, bool free) {
    if (Rigidbody* body = player.PlayerRigidbody.Get()) {
        if (free) body->WakeUp();
        else body->Sleep();
        body->IsKinematic = !free;
        body->UseGravity = free;
    }
    if (auto* capsule = player.GetObject().GetComponent<CapsuleCollider>()) capsule->SetEnabled(free);
}

void SetActiveCamera(Camera* camera) {
    CameraManager* cameras = CameraManager::Instance;
    if (!cameras || !camera) return;
    cameras->CameraActive = Ref<Camera>(camera);
}

} // namespace

void TankManager::OnCreate() { Instance = this; }

// The test keeps an older manager from clearing the pointer after another one has taken it over.
void TankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankManager::OnStart() {
    // The three seconds give vehicles time to register before their number is taken as the
    // strength to hold. MainTimer waits 60 s before its first check, so the counts are set by
    // then.
    Invoke("RegisterTanks", 3.f);
    StartRoutine("MainTimer");
}

// --- the seat ------------------------------------------------------------------------------------

void TankManager::EnterTank() {
    // Nothing has been changed yet when the player or the vehicle's control is missing, so the
    // early return leaves him on foot as he was.
    PlayerMotor* player = PlayerMotor::Instance;
    TankControl* tank = ControlOf(ActiveTank);
    if (!player || !tank) return;
    TankMotor* motor = tank->RefTankMotor.Get();
    SetPlayerBodyFree(*player, false);

    Transform& body = player->GetTransform();
    // The seat is the gun barrel if there is one, else the turret with the body turned half round,
    // else the vehicle's root, where no rotation is set.
    if (motor && motor->GunBarrel) {
        body.SetParent(motor->GunBarrel.Get(), false);
        body.SetLocalEulerAngles({0.f, 0.f, 0.f});
    } else if (motor && motor->Turret) {
        body.SetParent(motor->Turret.Get(), false);
        body.SetLocalEulerAngles({0.f, -180.f, 0.f});
    } else {
        body.SetParent(&tank->GetObject(), false);
    }
    // Has to follow the parenting, since the 0.8 offset is measured from whichever part became the
    // parent.
    body.SetLocalPosition({0.f, 0.8f, 0.f});

    player->Mounted = true;
    player->DrivingTank = true;
    if (motor) motor->PlayerDriving = true;
    Show(tank->RearCamera, true);
    // TankMotor skips its frame and physics work while Passive is set, so the vehicle would not
    // answer the player's input without this.
    tank->Passive = false;
    // The main camera is switched off only once a rear Camera component is found; a vehicle
    // without one keeps the main view.
    if (tank->RearCamera)
        if (auto* rear = tank->RearCamera->GetComponent<Camera>()) {
            SetActiveCamera(rear);
            if (CameraManager* cameras = CameraManager::Instance; cameras && cameras->CameraMain)
                cameras->CameraMain->SetEnabled(false);
        }
    // The radius is scaled in place and no original is stored, so one entry needs exactly one exit
    // to restore it.
    if (SphereCollider* sensor = player->CommandDetectCol.Get()) sensor->Radius *= CommandSensorScale;
}

// Works without a vehicle too: if ActiveTank is gone, the player is still detached, freed and
// given the main camera, but he stays where he is.
void TankManager::ExitTank() {
    PlayerMotor* player = PlayerMotor::Instance;
    TankControl* tank = ControlOf(ActiveTank);
    if (!player) return;
    Transform& body = player->GetTransform();
    body.SetParent(nullptr, true);
    if (tank) body.SetPosition(tank->GetTransform().Position() + tank->GetTransform().Right() * 3.f);
    // Drops the pitch and roll he took on in the seat so that he stands upright; the yaw comes
    // from this manager's own transform.
    body.SetEulerAngles({0.f, GetTransform().EulerAngles().y, 0.f});
    // Physics comes back only after the body has been moved 3 units to the vehicle's right, so the
    // capsule is not enabled while still at the seat.
    SetPlayerBodyFree(*player, true);

    player->Mounted = false;
    player->DrivingTank = false;
    if (tank && tank->RefTankMotor) tank->RefTankMotor->PlayerDriving = false;
    if (tank) Show(tank->RearCamera, false);
    if (CameraManager* cameras = CameraManager::Instance; cameras && cameras->CameraMain) {
        cameras->CameraActive = cameras->CameraMain;
        cameras->CameraMain->SetEnabled(true);
    }
    if (SphereCollider* sensor = player->CommandDetectCol.Get()) sensor->Radius /= CommandSensorScale;
    // Only a vehicle with a Scud launcher goes passive again; others stay active, and their motor
    // then takes the AI path.
    if (tank && tank->ScudMissileLauncher) tank->Passive = true;
}

// --- the vehicle commands ------------------------------------------------------------------------

void TankManager::TanksNearFollowCommand() {
    for (const ObjectRef& vehicle : TanksNear) {
        TankAI* ai = OrderableAI(vehicle);
        if (!ai) continue;
        RoadNavi* road = OnVehicle<RoadNavi>(vehicle);
        if (road && road->Civilian) continue;
        // In TankMotor, mode 4 drives at a speed factor of 1.15, and types 1, 2 and 5 get no force
        // within 14 m of the player.
        ai->Opmode = 4;
        ai->SetEnabled(true);
        // Takes the motor off its road path, which neither steers nor reads Opmode for its drive
        // force, so the order can take effect.
        if (auto* motor = OnVehicle<TankMotor>(vehicle)) motor->UsingRoadNavi = false;
        if (road) road->SetEnabled(false);
        // A repeated command must not list a vehicle twice, because its index in this list decides
        // its place in the line.
        if (std::find(TanksFollowing.begin(), TanksFollowing.end(), vehicle) == TanksFollowing.end())
            TanksFollowing.push_back(vehicle);
    }
}

void TankManager::TanksStayCommand() {
    // Mode 1 makes the motor pick occasional random speeds and turns. Clearing the list afterwards
    // means that later commands pass these vehicles by until they are told to follow again.
    for (const ObjectRef& vehicle : TanksFollowing)
        if (TankAI* ai = OrderableAI(vehicle)) ai->Opmode = 1;
    TanksFollowing.clear();
}

void TankManager::TanksStandGroundCommand() {
    // In mode 0 the motor gives types 1 and 2 no drive force and turns no hull, while the turret
    // can still aim at a target.
    for (const ObjectRef& vehicle : TanksFollowing)
        if (TankAI* ai = OrderableAI(vehicle)) ai->Opmode = 0;
    TanksFollowing.clear();
}

void TankManager::TanksChargeCommand() {
    const Transform* player = PlayerMotor::Instance ? &PlayerMotor::Instance->GetTransform() : nullptr;
    if (player) {
        // The point is worked out once, when the command is given, and shared by all the
        // followers; it does not move with the player afterwards.
        const Vector3 point = player->Position() + player->Forward() * ChargeDistance;
        for (const ObjectRef& vehicle : TanksFollowing)
            if (TankAI* ai = OrderableAI(vehicle)) {
                ai->Opmode = 5;
                ai->Waypoint = point;
            }
    }
    // The list is emptied even when there is no player and no order was given.
    TanksFollowing.clear();
}

void TankManager::TanksFormLineCommand() {
    if (!PlayerMotor::Instance) return;
    const Transform& player = PlayerMotor::Instance->GetTransform();
    // Places run to the player's right by list index: 6, 12, then 18 units. A destroyed follower
    // gets no order but keeps its index, which leaves a gap. The list is kept, so further commands
    // still reach the line.
    for (size_t i = 0; i < TanksFollowing.size(); ++i)
        if (TankAI* ai = OrderableAI(TanksFollowing[i])) {
            ai->Opmode = 4;
            ai->Waypoint = player.Position() + player.Right() * (LineSpacing * static_cast<float>(i + 1));
        }
}

// --- respawn ---------------------------------------------------------------------------------------

void TankManager::RegisterVehicle(Object& vehicle, int faction) {
    // Faction 1 and 2 pick a list; any other value is ignored.
    std::vector<ObjectRef>* list = faction == 1 ? &T26TanksFIN : faction == 2 ? &T26TanksRUS : nullptr;
    if (!list) return;
    const ObjectRef ref(&vehicle);
    if (std::find(list->begin(), list->end(), ref) == list->end()) list->push_back(ref);
}

void TankManager::UnregisterVehicle(const Object& vehicle) {
    // The side is not passed in, so both lists are searched.
    for (std::vector<ObjectRef>* list : {&T26TanksFIN, &T26TanksRUS})
        std::erase_if(*list, [&](const ObjectRef& r) { return r.Get() == &vehicle; });
}

void TankManager::RegisterTanks() {
    StartCountT26TanksFIN = static_cast<int>(T26TanksFIN.size());
    StartCountT26TanksRUS = static_cast<int>(T26TanksRUS.size());
}

Routine TankManager::MainTimer() {
    for (;;) {
        co_await Wait(RespawnPeriod);
        // Vehicles removed without being destroyed leave no entry behind either.
        DropMissing(T26TanksFIN);
        DropMissing(T26TanksRUS);
        // One vehicle per side and period at most: a side that started with 5 and is down to 2
        // needs three periods to recover, as long as its spawn lists last.
        if (static_cast<int>(T26TanksFIN.size()) < StartCountT26TanksFIN) SpawnT26TankFinnish();
        if (static_cast<int>(T26TanksRUS.size()) < StartCountT26TanksRUS) SpawnT26TankRussian();
    }
}

void TankManager::SpawnT26TankFinnish() { Spawn(1); }

void TankManager::SpawnT26TankRussian() { Spawn(2); }

// Takes the front position and type as one entry. They are erased only after a successful spawn,
// so an attempt that fails leaves the same entry for the next one.
void TankManager::Spawn(int side) {
    const bool fin = side == 1;
    std::vector<Vector3>& positions = fin ? T26TankSpawnPositionsFIN : T26TankSpawnPositionsRUS;
    std::vector<int>& types = fin ? TankSpawnTypesFIN : TankSpawnTypesRUS;
    const std::vector<int>& subTypes = fin ? TankSpawnSubTypesFIN : TankSpawnSubTypesRUS;
    if (positions.empty() || types.empty()) return;
    const int type = types.front();
    // The tank type is 1 for side 1 and 2 for side 2. A tank is looked up by sub-type, anything
    // else by the type itself: on side 2, type 2 with sub-type 0 takes TankFrepabsRUS[0], while
    // type 3 takes VehicleFrepabsRUS[3].
    const bool tank = type == (fin ? 1 : 2);
    const std::vector<TemplateRef>& templates = tank ? (fin ? TankFrepabsFIN : TankFrepabsRUS) : (fin ? VehicleFrepabsFIN : VehicleFrepabsRUS);
    int index = type;
    if (tank) {
        if (subTypes.empty()) return;
        index = subTypes.front();
    }
    if (index < 0 || index >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(index)]) return;
    const float yaw = fin || tank ? -180.f : 0.f;
    Object* vehicle = Instantiate(templates[static_cast<size_t>(index)], positions.front(), Math::Euler({0.f, yaw, 0.f}));
    if (!vehicle) return;
    (fin ? TankFIN : TankRUS) = ObjectRef(vehicle);
    // Registering skips duplicates, so a vehicle that also registers itself is still counted once.
    RegisterVehicle(*vehicle, side);
    // Both fronts go together to keep the two lists in step.
    positions.erase(positions.begin());
    types.erase(types.begin());
    Log::Write(fin ? "SPAWN TANK FIN!!!" : "SPAWN TANK RUS!!!");
}

void TankManager::Describe(TypeInfo<TankManager>& t) {
    using M = TankManager;
    t.Field("ActiveTank", &M::ActiveTank)
        .Field("StartCountT26TanksFIN", &M::StartCountT26TanksFIN)
        .Field("StartCountT26TanksRUS", &M::StartCountT26TanksRUS)
        .Field("T26TanksFIN", &M::T26TanksFIN)
        .Field("T26TanksRUS", &M::T26TanksRUS)
        .Field("TankFIN", &M::TankFIN)
        .Field("TankRUS", &M::TankRUS)
        .Field("T26TankPrefabFIN", &M::T26TankPrefabFIN)
        .Field("T26TankPrefabRUS", &M::T26TankPrefabRUS)
        .Field("T26TankSpawnPositionsFIN", &M::T26TankSpawnPositionsFIN)
        .Field("T26TankSpawnPositionsRUS", &M::T26TankSpawnPositionsRUS)
        .Field("T26TankSpawnRotationsFIN", &M::T26TankSpawnRotationsFIN)
        .Field("T26TankSpawnRotationsRUS", &M::T26TankSpawnRotationsRUS)
        .Field("TankSpawnTypesFIN", &M::TankSpawnTypesFIN)
        .Field("TankSpawnTypesRUS", &M::TankSpawnTypesRUS)
        .Field("TankSpawnSubTypesFIN", &M::TankSpawnSubTypesFIN)
        .Field("TankSpawnSubTypesRUS", &M::TankSpawnSubTypesRUS)
        .Field("TanksNear", &M::TanksNear)
        .Field("TanksFollowing", &M::TanksFollowing)
        .Field("VehicleFrepabsFIN", &M::VehicleFrepabsFIN)
        .Field("VehicleFrepabsRUS", &M::VehicleFrepabsRUS)
        .Field("TankFrepabsFIN", &M::TankFrepabsFIN)
        .Field("TankFrepabsRUS", &M::TankFrepabsRUS);
    // RegisterTanks is also passed by name to Invoke in OnStart, so the two strings have to agree;
    // the same holds for MainTimer and StartRoutine.
    t.Method("EnterTank", &M::EnterTank)
        .Method("ExitTank", &M::ExitTank)
        .Method("TanksNearFollowCommand", &M::TanksNearFollowCommand)
        .Method("TanksStayCommand", &M::TanksStayCommand)
        .Method("TanksStandGroundCommand", &M::TanksStandGroundCommand)
        .Method("TanksChargeCommand", &M::TanksChargeCommand)
        .Method("TanksFormLineCommand", &M::TanksFormLineCommand)
        .Method("RegisterTanks", &M::RegisterTanks)
        .Method("SpawnT26TankFinnish", &M::SpawnT26TankFinnish)
        .Method("SpawnT26TankRussian", &M::SpawnT26TankRussian);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(TankManager);
