/*
 * Decides what a computer-driven vehicle aims at and heads for. Two loops share the work:
 * OnPhysicsStep pulses the Detect sensor, picks TargetMain from Targets and refreshes the angles,
 * while the MainTimer routine runs UpdateAI, which moves Opmode between its modes and sets
 * Waypoint. They communicate through fields, so a target chosen by one changes the mode at a later
 * tick of the other. The firing methods pass through to TankControl, and the crew methods seat
 * soldiers at the start or put them out when the vehicle is given up.
 */
#include "vehicles/TankAI.h"

#include <algorithm>
#include <cmath>

#include "artillery/GatlingGunAI.h"
#include "artillery/GatlingGunControl.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

constexpr int SensorPeriod = 89;               // the sensor comes on when the counter passes this
constexpr float BailOutHP = 30.f;
constexpr float AdvanceDoneSqr = 5625.f;       // 75 m
constexpr float ChargeDoneSqr = 2500.f;        // 50 m

float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// The entry of a per-faction template list, or none past its end.
const TemplateRef* ByFaction(const std::vector<TemplateRef>& list, int faction) {
    // The sign is tested before the cast, since -1 as size_t would be a huge index. An empty
    // template counts as none too, so callers need to test just the pointer.
    if (faction < 0 || faction >= static_cast<int>(list.size()) || !list[static_cast<size_t>(faction)]) return nullptr;
    return &list[static_cast<size_t>(faction)];
}

// Whether a target object is gone for good: a dead soldier or a destroyed vehicle.
bool TargetIsOut(const Object& target) {
    // A vehicle is looked up through the parents, as the target may be a child part of it. An
    // object that is neither soldier nor vehicle counts as still in play.
    if (const auto* soldier = target.GetComponent<SoldierMotor>()) return soldier->Dead;
    if (const auto* vehicle = target.GetComponentInParent<TankControl>()) return vehicle->Destroyed;
    return false;
}

} // namespace

void TankAI::OnEnable() {
    // Before the first start it is OnStart that launches the timer; doing it here too would run
    // two.
    if (!Started()) return;
    // This is what makes StopAI last: when TankCTRL enables the component again, a passive vehicle
    // switches its brain straight off.
    if (RefTankControl && RefTankControl->Passive) {
        SetEnabled(false);
        return;
    }
    if (RefTankMotor && RefTankMotor->PlayerDriving) return;
    Opmode = 1;
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void TankAI::OnStart() {
    if (RefTankControl && RefTankControl->Passive) {
        SetEnabled(false);
        return;
    }
    if (RefTankMotor && RefTankMotor->PlayerDriving) return;
    Opmode = 1;
    StartRoutine("MainTimer");
    const TankControl* tank = RefTankControl.Get();
    // Type 5 needs MG_GunnerPresent to get a crew, the other types SubType 7. The timer started
    // above waits before its first pass, so these soldiers are already in the tank's list when
    // MainTimer looks for live ones.
    if (tank && ((tank->Type == 5 && MG_GunnerPresent) || (tank->Type != 5 && tank->SubType == 7))) SpawnSoldierCrew();
}

// --- every physics step ----------------------------------------------------------------------------

void TankAI::OnPhysicsStep() {
    if (physicsStepOff) return;
    TankControl* tank = RefTankControl.Get();
    // Fuel is counted in seconds of fire and burns before the PlayerDriving test, so it runs out
    // for the player as well.
    if (tank && tank->FlameThrowerFiring) {
        if (tank->FlameFuel > 0.f) tank->FlameFuel -= Time::DeltaTime();
        if (tank->FlameFuel <= 0.f) {
            tank->FlameThrowerOff();
            tank->FlameFuel = 0.f;
        }
    }
    if (RefTankMotor && RefTankMotor->PlayerDriving) return;
    const bool pod = tank && tank->PickupS5UB16;
    // The angles are kept up only in modes 2 to 5. A pod vehicle skips them but still selects
    // targets below.
    if (!pod && Opmode >= 2 && Opmode <= 5) {
        TurretSetTargetRotation();
        AngleToWaypoint();
    }
    // At a count of 90 the sensor comes on and counting restarts; two steps later it goes off and
    // the choice is made. Targets thus has two steps to fill in each cycle of 90.
    if (++FrameCounter > SensorPeriod) {
        Show(Detect, true);
        FrameCounter = 0;
        return;
    }
    if (FrameCounter != 2 || !Shown(Detect)) return;
    Show(Detect, false);
    TargetSelection();
    if (pod && !Targets.empty() && !tank->S5U16RocketCoolingDown) {
        S5U16RocketsFire();
        tank->S5U16RocketCoolingDown = true;
        tank->S5RocketsStartCooldown();
    }
}

float TankAI::SignedAngleTo(const Vector3& point) const {
    // Working in the vehicle's own axes makes the angle relative to its nose. Local (5, 0, 5)
    // gives 45 and (-5, 0, 5) gives -45; a point straight above or below has no bearing and gives
    // 0.
    const Vector3 local = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    if (local.x == 0.f && local.z == 0.f) return 0.f;
    return Math::SignedAngle(glm::degrees(std::atan2(local.x, local.z)));
}

void TankAI::TurretSetTargetRotation() {
    EulerAngleLocalToTarget = TargetMain ? SignedAngleTo(TargetMain->GetTransform().Position()) : 0.f;
}

void TankAI::AngleToWaypoint() { EulerAngleLocalToWaypoint = SignedAngleTo(Waypoint); }

// Chooses the nearest live target within reach. A soldier who died or a vehicle that was wrecked
// leaves the list, and so does whatever has gone beyond MaxTargetDistance; the main target is
// dropped by its own state, not by the state of the last entry looked at.
void TankAI::TargetSelection() {
    // Starts far above the default reach squared, 300 * 300 = 90000, so the first live entry in
    // range is taken and later ones must be strictly nearer.
    TargetMainDistanceSqr = 10000000.f;
    TargetsToRemove.clear();
    const Vector3 here = GetTransform().Position();
    const float reachSqr = MaxTargetDistance * MaxTargetDistance;
    for (const ObjectRef& entry : Targets) {
        if (!entry) {
            TargetsToRemove.push_back(entry);
            continue;
        }
        // An entry that is neither soldier nor vehicle keeps this value and is dropped.
        bool out = true;
        if (auto* soldier = entry->GetComponent<SoldierMotor>()) {
            TargetSoldierMotor = Ref<SoldierMotor>(soldier);
            out = soldier->Dead;
        } else if (auto* vehicle = entry->GetComponentInParent<TankControl>()) {
            TargetTankControl = Ref<TankControl>(vehicle);
            out = vehicle->Destroyed;
        }
        if (!out) {
            // Measured for live entries only. For the others the field is stale, but they leave
            // the loop before it is compared.
            distancesqr = DistanceSqr(entry->GetTransform().Position(), here);
            out = distancesqr > reachSqr;
        }
        if (out) {
            TargetsToRemove.push_back(entry);
            continue;
        }
        if (distancesqr < TargetMainDistanceSqr) {
            TargetMain = entry;
            TargetMainDistanceSqr = distancesqr;
        }
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(Targets, [&](const ObjectRef& t) {
        return !t || std::find(TargetsToRemove.begin(), TargetsToRemove.end(), t) != TargetsToRemove.end();
    });
    if (TargetMain && TargetIsOut(*TargetMain)) TargetMain = ObjectRef();
}

// --- the op-mode timer -----------------------------------------------------------------------------

Routine TankAI::MainTimer() {
    co_await Wait(UpdateTime);
    for (;;) {
        TankControl* tank = RefTankControl.Get();
        if (tank && tank->Type == 4) {
            // Type 4 does not reach UpdateAI: its pass only makes sure the gatling components are
            // on while the player is not driving.
            UpdateTime = 1.f;
            const bool playerDrives = RefTankMotor && RefTankMotor->PlayerDriving;
            if (!playerDrives && RefGatlingGunControl && !RefGatlingGunControl->Enabled()) {
                RefGatlingGunControl->SetEnabled(true);
                if (RefGatlingGunAI) RefGatlingGunAI->SetEnabled(true);
            }
        } else {
            if (tank && tank->PickupZU23) {
                // One living soldier keeps the gun manned. With none, the sensor and turret stop
                // and physicsStepOff ends the physics step for good, as no method here clears it;
                // UpdateAI still runs.
                const bool manned = std::any_of(tank->Soldiers.begin(), tank->Soldiers.end(), [](const ObjectRef& s) {
                    const SoldierMotor* soldier = s ? s->GetComponent<SoldierMotor>() : nullptr;
                    return soldier && !soldier->Dead;
                });
                if (!manned) {
                    Show(Detect, false);
                    if (RefTankMotor) RefTankMotor->TurretRotationSpeedFactor = 0.f;
                    physicsStepOff = true;
                }
            }
            UpdateAI();
            // Set after UpdateAI, so a new mode's pace applies to the very next wait.
            UpdateTime = Opmode == 2 || Opmode == 3 ? 0.25f : 1.f;
        }
        co_await Wait(UpdateTime);
    }
}

Object* TankAI::SideObjective() const {
    // Factions other than 1 and 2 get null, as do these two while their manager is absent, so
    // callers must test the result.
    if (Faction == 1) return RebelStrategyManager::Instance ? RebelStrategyManager::Instance->ObjectivePrimary.Get() : nullptr;
    if (Faction == 2) return RegimeStrategyManager::Instance ? RegimeStrategyManager::Instance->ObjectivePrimary.Get() : nullptr;
    return nullptr;
}

Vector3 TankAI::ObjectiveWaypoint(const Object& objective) const {
    // The offset spreads out vehicles that share an objective: at (100, 5, 200), draws of 7 and
    // -12 give (107, 5, 188).
    const float x = static_cast<float>(Random::Range(-20, 20));
    const float z = static_cast<float>(Random::Range(-20, 20));
    return objective.GetTransform().Position() + Vector3(x, 0.f, z);
}

void TankAI::UpdateAI() {
    // The draw is repeated at each evaluation, so modes 2 and 3, with their quarter-second pace,
    // try four times as often as the rest. After a bail-out Crew is 0 and further draws change
    // nothing.
    if (RefTankControl && RefTankControl->HP <= BailOutHP && Random::Value() > 0.95f) CrewFleeTank();
    const Vector3 here = GetTransform().Position();
    Object* objective = SideObjective();
    switch (Opmode) {
    case 0:
        if (TargetMain) {
            Opmode = 2;
            // Runs case 2 at once instead of a tick later. The recursion goes one level deep, as
            // case 2 does not call back.
            UpdateAI();
        }
        break;
    case 1:
        if (TargetMain) {
            Opmode = 2;
            UpdateAI();
        }
        // Comes after the inner call and overrides it: with an objective the mode ends as 3,
        // without one a target leaves it at 2.
        if ((objective = SideObjective())) {
            Waypoint = ObjectiveWaypoint(*objective);
            Opmode = 3;
        }
        break;
    case 2:
        if (!TargetMain) Opmode = 1;
        if (objective) {
            Waypoint = ObjectiveWaypoint(*objective);
            Opmode = 3;
        }
        if (TargetMain) Waypoint = TargetMain->GetTransform().Position();
        break;
    case 3:
        // A missing objective ends the advance only for the two sides that can have one; the
        // others go on until they arrive.
        if ((Faction == 1 || Faction == 2) && !objective) Opmode = 1;
        // At 60 m the square is 3600, under 5625, so the advance ends. The next evaluation, in
        // mode 1, may draw a new point around the objective.
        if (DistanceSqr(here, Waypoint) < AdvanceDoneSqr) Opmode = 1;
        break;
    // Refreshed at each evaluation; UpdateAI itself has no way out of this mode.
    case 4: Waypoint = PlayerMotor::PlayerPos; break;
    case 5:
        if (DistanceSqr(here, Waypoint) < ChargeDoneSqr) Opmode = 1;
        break;
    default: break;
    }
}

// --- laying and firing -----------------------------------------------------------------------------

void TankAI::SetGunElevationToTarget() {
    const Vector3 here = GetTransform().Position();
    // Without a target the last distance and height difference stay in force for the formula
    // below.
    if (TargetMain) {
        const Vector3 there = TargetMain->GetTransform().Position();
        TargetMainDistanceSqr = DistanceSqr(here, there);
        TargetMainDistance = std::sqrt(TargetMainDistanceSqr);
        TargetHeightDiff = here.y - there.y;
    }
    // The distance term crosses zero at 200 m, and height weighs double when the target stands
    // higher. At 100 m with the target 10 lower the result is 2.2 to 2.5; at 300 m with it 10
    // higher, -3.5 to -3.2.
    const float k = TargetHeightDiff >= 0.f ? 0.1f : 0.2f;
    BarrelElevation = (200.f - TargetMainDistance) * Random::Range(0.012f, 0.015f) + TargetHeightDiff * k;
    const TankControl* tank = RefTankControl.Get();
    if (tank && tank->BM13RocketArtillery) {
        if (!TargetMain || !tank->RefBm13Control) return;
        const float d = TargetMainDistance;
        // Pitch grows more negative with range, within -35 to -10: 200 m draws from -22 to -15,
        // while 400 m draws from -44 to -30 and is cut at -35.
        const float pitch = std::clamp(Random::Range(-0.11f * d, -0.075f * d), -35.f, -10.f);
        Transform& rack = tank->RefBm13Control->GetTransform();
        const Vector3 e = rack.LocalEulerAngles();
        rack.SetLocalEulerAngles({pitch, e.y, e.z});
        return;
    }
    // The scatter of up to 2 degrees goes into the barrel alone; BarrelElevation keeps the value
    // without it.
    if (RefTankMotor && RefTankMotor->GunBarrel)
        RefTankMotor->GunBarrel->GetTransform().SetLocalEulerAngles(
            {BarrelElevation + Random::Range(-2.f, 2.f), 180.f + Random::Range(-2.f, 2.f), 0.f});
}

void TankAI::FireCannon() {
    if (RefTankControl) RefTankControl->FireShot();
}

void TankAI::FireSalvoMG() {
    // One shot now and three delayed ones make four FireMG calls. Invoke goes by name, so its
    // string has to match the one in Describe.
    if (RefTankControl) RefTankControl->FireMG();
    Invoke("FireShotMG", 0.2f);
    Invoke("FireShotMG", 0.4f);
    Invoke("FireShotMG", 0.6f);
}

void TankAI::FireShotMG() {
    if (RefTankControl) RefTankControl->FireMG();
}

void TankAI::S5U16RocketsFire() {
    if (RefTankControl) RefTankControl->PickupS5U16RocketsFire();
}

// --- crews -------------------------------------------------------------------------------------------

void TankAI::CrewFleeTank() {
    TankControl* tank = RefTankControl.Get();
    // Crew is set to 0 at the end, so a second call stops here and nobody is put out twice.
    if (!tank || tank->Crew < 1) return;
    const Transform& t = GetTransform();
    // Yaw only, so the men stand upright beside a tilted vehicle.
    const Quaternion facing = Math::Euler({0.f, t.EulerAngles().y, 0.f});
    const int sector = RefTankMotor ? RefTankMotor->Sector : 0;
    auto bail = [&](const TemplateRef& prefab, const Vector3& at, float moraleLo, float moraleHi) {
        if (!prefab) return;
        Object* soldier = Instantiate(prefab, at, facing);
        if (!soldier) return;
        Soldier = ObjectRef(soldier);
        if (auto* body = soldier->GetComponent<SoldierMotor>()) {
            body->Morale = Random::Range(moraleLo, moraleHi);
            body->Sector = sector;
        }
    };
    const int crew = tank->Crew;
    const Vector3 here = t.Position();
    // The count picks the roles: 1 gives the commander alone, 3 adds a gunner and the driver. Each
    // role draws from its own morale band, the commander's being the highest.
    bail(TankCommanderPrefab, here + t.Right() * 2.5f, 25.f, 50.f);
    if (crew >= 2) bail(TankGunnerPrefab, here - t.Right() * 2.5f, 15.f, 40.f);
    if (crew >= 3) bail(TankDriverPrefab, here - t.Forward() * 4.f, 5.f, 25.f);
    if (crew == 4) bail(TankGunnerPrefab, here - t.Forward() * 4.f, 15.f, 40.f);
    tank->Crew = 0;
}

void TankAI::SeatSoldier(const TemplateRef& prefab, Object& seat, const Vector3& local) {
    TankControl* tank = RefTankControl.Get();
    if (!tank || !prefab) return;
    const Quaternion facing = Math::Euler({0.f, GetTransform().EulerAngles().y, 0.f});
    // The seat-local point is turned into world space for the spawn; parenting him afterwards
    // makes him ride along.
    Object* soldier = Instantiate(prefab, seat.GetTransform().TransformPoint(local), facing);
    if (!soldier) return;
    soldier->GetTransform().SetParent(&seat, true);
    if (auto* body = soldier->GetComponent<SoldierMotor>()) {
        body->Sector = RefTankMotor ? RefTankMotor->Sector : 0;
        body->OnTruck = true;
        body->SpeedMultiplier = 0.f;
        if (Rigidbody* rb = body->HumanRigidBody.Get()) {
            // A kinematic, frozen body keeps physics from shaking him off the moving vehicle.
            rb->IsKinematic = true;
            rb->Constraints = Freeze::All;
        }
    }
    // MainTimer goes through this list to tell whether a PickupZU23 still has a living soldier.
    tank->Soldiers.push_back(ObjectRef(soldier));
    Soldier = ObjectRef(soldier);
}

void TankAI::SpawnSoldierCrew() {
    TankControl* tank = RefTankControl.Get();
    if (!tank) return;
    Object& body = GetObject();
    // A seat beyond the vehicle's listed positions gives null and stays empty.
    auto seatAt = [&](size_t i) -> const Vector3* {
        return i < tank->SoldierPositions.size() ? &tank->SoldierPositions[i] : nullptr;
    };
    if (Faction == 1) {
        const RebelManager* rebels = RebelManager::Instance;
        if (!rebels) return;
        Object* turret = RefTankMotor && RefTankMotor->Turret ? RefTankMotor->Turret.Get() : nullptr;
        // Without a turret such a pickup falls back on the body's own seats.
        const bool zu23 = tank->PickupZU23 && turret;
        if (zu23) SeatSoldier(rebels->RebelSoldierRPG7, *turret, {-0.45f, -0.27f, 0.128f});
        else if (const Vector3* seat = seatAt(0))
            SeatSoldier(Random::Value() < 0.75f ? rebels->RebelMGSoldier : rebels->RebelSoldierRPG7, body, *seat);
        if (zu23) {
            SeatSoldier(rebels->RebelMGSoldier, *turret, {0.45f, -0.27f, 0.128f});
            if (Soldier)
                if (auto* gunner = Soldier->GetComponent<SoldierMotor>()) {
                    // The second man on the turret gives up his own turning, detection and weapon.
                    gunner->RotationSpeedFactor = 0.f;
                    if (gunner->FromSoldierAI && gunner->FromSoldierAI->SoldierDetectCol)
                        gunner->FromSoldierAI->SoldierDetectCol->SetEnabled(false);
                    Show(gunner->Musket, false);
                }
        } else if (const Vector3* seat = seatAt(1)) {
            SeatSoldier(rebels->RebelMGSoldier, body, *seat);
        }
        if (!tank->PickupZU23 && Random::Value() < 0.5f)
            if (const Vector3* seat = seatAt(2)) SeatSoldier(rebels->RebelMGSoldier, body, *seat);
        return;
    }
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    // Null for a faction without an entry, which leaves the seats meant for that soldier empty.
    const TemplateRef* police = ByFaction(regime->NationPoliceOfficerPrefabs, Faction);
    const TemplateRef* mg = ByFaction(regime->NationMGSoldierPrefabs, Faction);
    const TemplateRef* rpg = ByFaction(regime->NationRPG7SoldierPrefabs, Faction);
    auto seat = [&](size_t i, const TemplateRef* prefab) {
        if (const Vector3* at = seatAt(i); at && prefab) SeatSoldier(*prefab, body, *at);
    };
    seat(0, tank->Police ? police : mg);
    seat(1, tank->Police ? police : rpg);
    // SubType 7 stops at two men here, whereas faction 1 above has no such limit.
    if (!tank->PickupZU23 && tank->SubType != 7 && Random::Value() < 0.5f) seat(2, tank->Police ? police : mg);
}

void TankAI::TruckMacgineGunnerDead() {
    MG_GunnerPresent = false;
    if (RefGatlingGunAI) RefGatlingGunAI->StopAI();
}

void TankAI::StopAI() {
    StopAllRoutines();
    if (RefTankControl) RefTankControl->Passive = true;
    else if (auto* tank = GetObject().GetComponentInParent<TankControl>()) tank->Passive = true;
    SetEnabled(false);
}

void TankAI::Describe(TypeInfo<TankAI>& t) {
    using A = TankAI;
    t.Field("RefTankControl", &A::RefTankControl)
        .Field("RefTankMotor", &A::RefTankMotor)
        .Field("Faction", &A::Faction)
        .Field("TargetMain", &A::TargetMain)
        .Field("Targets", &A::Targets)
        .Field("TargetsToRemove", &A::TargetsToRemove)
        .Field("MaxTargetDistance", &A::MaxTargetDistance)
        .Field("TargetMainDistanceSqr", &A::TargetMainDistanceSqr)
        .Field("TargetMainDistance", &A::TargetMainDistance)
        .Field("distancesqr", &A::distancesqr)
        .Field("TargetSoldierMotor", &A::TargetSoldierMotor)
        .Field("TargetTankControl", &A::TargetTankControl)
        .Field("TargetCannonControl", &A::TargetCannonControl)
        .Field("TargetGun42PounderControl", &A::TargetGun42PounderControl)
        .Field("BarrelElevation", &A::BarrelElevation)
        .Field("TargetHeightDiff", &A::TargetHeightDiff)
        .Field("Detect", &A::Detect)
        .Field("FlameTankFlameCol", &A::FlameTankFlameCol)
        .Field("EulerAngleLocalToTarget", &A::EulerAngleLocalToTarget)
        .Field("EulerAngleLocalToWaypoint", &A::EulerAngleLocalToWaypoint)
        .Field("FrameCounter", &A::FrameCounter)
        .Field("Waypoint", &A::Waypoint)
        .Field("Opmode", &A::Opmode)
        .Field("UpdateTime", &A::UpdateTime)
        .Field("RefGatlingGunAI", &A::RefGatlingGunAI)
        .Field("RefGatlingGunControl", &A::RefGatlingGunControl)
        .Field("MG_GunnerPresent", &A::MG_GunnerPresent)
        .Field("Soldier", &A::Soldier)
        .Field("TankCommanderPrefab", &A::TankCommanderPrefab)
        .Field("TankGunnerPrefab", &A::TankGunnerPrefab)
        .Field("TankDriverPrefab", &A::TankDriverPrefab);
    t.Method("UpdateAI", &A::UpdateAI)
        .Method("TargetSelection", &A::TargetSelection)
        .Method("TurretSetTargetRotation", &A::TurretSetTargetRotation)
        .Method("AngleToWaypoint", &A::AngleToWaypoint)
        .Method("SetGunElevationToTarget", &A::SetGunElevationToTarget)
        .Method("CrewFleeTank", &A::CrewFleeTank)
        .Method("SpawnSoldierCrew", &A::SpawnSoldierCrew)
        .Method("TruckMacgineGunnerDead", &A::TruckMacgineGunnerDead)
        .Method("StopAI", &A::StopAI)
        .Method("FireCannon", &A::FireCannon)
        .Method("FireSalvoMG", &A::FireSalvoMG)
        .Method("FireShotMG", &A::FireShotMG)
        .Method("S5U16RocketsFire", &A::S5U16RocketsFire);
    // OnStart and OnEnable start the timer by this same string, so the name must change in all
    // three places together.
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(TankAI);
