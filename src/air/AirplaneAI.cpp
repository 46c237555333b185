/*
 * Flies an AI aircraft with a state machine on two levels: Opmode is the task (0 start, 4
 * take-off, 1 patrol, 2 air combat, 3 ground attack) and FlightMode the manoeuvre within it (1
 * level, 2 attack, 3 avoid the ground, 4 fly to the waypoint). OnStart picks the home points and
 * schedules EngineStartAI, which starts MainTimer; its ticks call UpdateAI, which chooses targets
 * and runs one of the manoeuvres. These leave their result in v, h, vR, hR and the motor's
 * throttle. Patrol, attacks and air support share Waypoint, so it must be set before the angle
 * helpers run, and they before the angles are read.
 */
#include "air/AirplaneAI.h"

#include <algorithm>
#include <cmath>

#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneMotor.h"
#include "frame/GameManager.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/GarrisonHelpers.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

namespace {

// Compared with the world y of the aircraft, not with its height over the ground beneath; TakeOff
// ends strictly above it.
constexpr float TakeOffHeight = 20.f;
// In Opmode 3 this fixed floor takes the place of GroundAvoidanceAltitude, so an attack on the
// ground may go lower or higher than a patrol, as that field is set.
constexpr float GroundAttackFloor = 60.f;
constexpr float LowestHeight = -50.f;
// Squared, like the other distances here, so that no root is taken: 600 m is 360000.
constexpr float GunshipLeashSqr = 600.f * 600.f;
constexpr float GunshipLeashAfter = 40.f;     // seconds of timer cycles

// Zero counts as positive, so a target dead ahead never multiplies its angle by 0.
float Sign(float a) { return a >= 0.f ? 1.f : -1.f; }

// Unsigned angle, 0 to 180. A vector of no length gives 0 instead of a division by zero, and the
// clamp keeps rounding such as 1.0000001 from turning acos into NaN.
float Degrees(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

// The attitude readings, 0 to 360: "down by more than n" reads (n, 180), "up" (180, 360 - n).
bool Below(float reading, float n) { return reading > n && reading < 180.f; }
// With n = 8 a reading of 350 (10 degrees over) passes and 355 (5 degrees over) does not. Small
// tilts either way thus fail both tests and fall to the callers' else branch.
bool Above(float reading, float n) { return reading > 180.f && reading < 360.f - n; }

Object* PlayerObject() { return PlayerMotor::Instance ? &PlayerMotor::Instance->GetObject() : nullptr; }

} // namespace

// --- reading the aircraft ------------------------------------------------------------------------

bool AirplaneAI::Helicopter() const { return RefAirplaneMotor && RefAirplaneMotor->Helicopter; }
bool AirplaneAI::Jet() const { return RefAirplaneControl && RefAirplaneControl->Jet; }
// 0 stands for "no control attached" too; the tests for types 1 to 4 then all fail.
int AirplaneAI::Type() const { return RefAirplaneControl ? RefAirplaneControl->AirplaneType : 0; }
float AirplaneAI::Height() const { return GetTransform().Position().y; }
float AirplaneAI::Pitch() const { return GetTransform().EulerAngles().x; }
float AirplaneAI::Roll() const { return GetTransform().EulerAngles().z; }

// Without a GameManager the player counts as not Soviet, so faction 1 is on his side. Factions
// other than 1 and 2 never are, and so never answer his air support mark.
bool AirplaneAI::OnPlayersSide() const {
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    return (Faction == 1 && !soviet) || (Faction == 2 && soviet);
}

// --- start-up --------------------------------------------------------------------------------------

void AirplaneAI::OnStart() {
    // MainTimer waits UpdateTime before its first tick, so a zero left in the data must be
    // replaced before the timer starts.
    if (UpdateTime == 0.f) UpdateTime = 1.f;
    AirplaneControl* plane = RefAirplaneControl.Get();
    if (plane && !plane->Passive) {
        // Types 1 and 2 start after 16 s and the others after 20 s; a delayed take-off makes that
        // 26 or 30 s. A passive aircraft gets no start call from here.
        float delay = Type() == 1 || Type() == 2 ? 16.f : 20.f;
        if (plane->DelayedTakeOff) delay += 10.f;
        Invoke("EngineStartAI", delay);
    }

    AirplaneManager* manager = AirplaneManager::Instance;
    if (manager && WarManager::Instance && WarManager::Instance->ActiveSector == 1) {
        // This airfield lasts only for faction 2 outside the campaign when no StartAirfield can be
        // found below; the other paths of factions 1 and 2 overwrite it.
        const std::vector<ObjectRef>* fields = Faction == 2 ? &manager->AirfieldsRUS : Faction == 1 ? &manager->AirfieldsFIN : nullptr;
        if (fields && !fields->empty()) Waypoint = fields->front();
    }

    Object* player = PlayerObject();
    ArmyAirforceBarracksControl* base = plane ? plane->AirBase.Get() : nullptr;
    if (Faction == 1) {
        // Finnish aircraft always patrol around the player wherever he is.
        StartAirfield = ObjectRef(player);
        Waypoint = ObjectRef(player);
    } else if (Faction == 2) {
        // A StartAirfield that is already set wins over the air base and the player.
        if (!StartAirfield) {
            if (base) StartAirfield = ObjectRef(&base->GetObject());
            else if (RegimeStrategyManager::Instance) StartAirfield = ObjectRef(player);
            const bool campaign = GameManager::Instance && GameManager::Instance->GameMode == 0;
            // In the campaign only the waypoint follows the player. StartAirfield stays the base
            // when there is one, and AirsupportStop sends the aircraft back there.
            if (campaign) Waypoint = ObjectRef(player);
            else if (StartAirfield) Waypoint = StartAirfield;
        } else {
            Waypoint = StartAirfield;
        }
    } else if (!StartAirfield && !(GameManager::Instance && GameManager::Instance->GameMode == 0)) {
        // A neighbour's aircraft outside the campaign is based at its nation's first air base.
        const std::vector<Ref<ArmyAirforceBarracksControl>>* bases = garrison::NeighbourAirforceBarracks(Faction);
        if (bases && !bases->empty() && bases->front()) {
            StartAirfield = ObjectRef(&bases->front()->GetObject());
            Waypoint = StartAirfield;
        }
    }
}

void AirplaneAI::OnEnable() {
    // Before OnStart has run, or with the engine still off, nothing is restarted, because
    // EngineStartAI starts the timer itself. An aircraft the player has taken over stays without
    // one.
    if (Started() && RefAirplaneControl && RefAirplaneControl->EngineOn && RefAirplaneControl->PilotAI)
        RestartRoutine("MainTimer");
}

void AirplaneAI::EngineStartAI() {
    AirplaneControl* plane = RefAirplaneControl.Get();
    // Tested when the call falls due, up to 30 s after it was scheduled: by then the player may
    // have taken the controls or the aircraft may be destroyed.
    if (!plane || !plane->PilotAI || plane->Destroyed) return;
    plane->EngineOn = true;
    RestartRoutine("MainTimer");
    // Moves Opmode 0 on to take-off at once instead of a tick later; TakeOff itself first runs on
    // the timer's first tick.
    UpdateAI();
}

void AirplaneAI::PlayerTakeOverControls() {
    // PilotAI goes off and the pending EngineStartAI is cancelled, so neither OnEnable nor a late
    // start call can bring the timer back. The four values are zeroed last so that the AI's final
    // inputs do not linger.
    if (RefAirplaneControl) RefAirplaneControl->PilotAI = false;
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = 0.f;
    StopRoutine("MainTimer");
    CancelInvoke("EngineStartAI");
    v = h = vR = hR = 0.f;
}

void AirplaneAI::PilotEscapeCrashedPlane() {
    if (!RefAirplaneControl || !RefAirplaneControl->PilotPrefab.Prototype) return;
    // The pilot appears 3 m to the aircraft's right, turned 90 degrees from its heading. Only the
    // yaw is taken over, so he stands upright however the wreck lies.
    const Transform& t = GetTransform();
    Pilot = ObjectRef(Instantiate(RefAirplaneControl->PilotPrefab, t.Position() + t.Right() * 3.f,
                                  Math::Euler({0.f, t.EulerAngles().y + 90.f, 0.f})));
}

void AirplaneAI::SetStartWaypointSec10() {
    // Factions 1 and 2 share the same list here. Only Waypoint changes: StartAirfield remains the
    // point to return to after air support.
    if (Faction != 1 && Faction != 2) return;
    StrongholdManager* strongholds = StrongholdManager::Instance;
    if (strongholds && !strongholds->ConfederateStrongholdsSector10.empty()) Waypoint = strongholds->ConfederateStrongholdsSector10.front();
}

// --- sensors -----------------------------------------------------------------------------------------

void AirplaneAI::TargetDetectGroundColliderOn() {
    // Cleared before the war test, so at peace the old sightings go as well; the air sensor below
    // returns first and keeps its list. TargetMainGround is untouched, so an attack under way goes
    // on.
    TargetsGround.clear();
    if (WarWithQuelmira) Show(DetectGround, true);
}

void AirplaneAI::TargetDetectGroundColliderOff() { Show(DetectGround, false); }

void AirplaneAI::TargetDetectAirColliderOn() {
    if (!WarWithQuelmira) return;
    TargetsAir.clear();
    Show(DetectAir, true);
}

void AirplaneAI::TargetDetectAirColliderOff() { Show(DetectAir, false); }

// --- the timer -------------------------------------------------------------------------------------

Routine AirplaneAI::MainTimer() {
    for (;;) {
        // The wait comes first, so the first tick falls one UpdateTime after the timer starts.
        co_await Wait(UpdateTime);
        if (RefAirplaneControl && RefAirplaneControl->Destroyed) co_return;
        // Must come before UpdateTime is changed below, so that the time added is the time just
        // waited.
        TimeSinceSpawn += UpdateTime;
        CheckWarState();
        UpdateAI();
        if (Faction == 1) {
            CheckPlayerDistance();
            // CheckPlayerDistance may have destroyed the aircraft; the routine ends here rather
            // than go on working with it.
            if (GetObject().DestroyPending()) co_return;
        }
        // Chosen after UpdateAI, so a switch into combat shortens the very next wait: four ticks a
        // second in Opmodes 2 and 3, one otherwise.
        UpdateTime = Opmode == 2 || Opmode == 3 ? 0.25f : 1.f;
        // Catches an aircraft that has dropped below the world; the Destroyed test keeps Crash
        // from being called on one that is already a wreck.
        if (Height() < LowestHeight && RefAirplaneControl && !RefAirplaneControl->Destroyed) RefAirplaneControl->Crash();
    }
}

// A rebel gunship that has flown its raid and is well away from the player leaves the rebels' list
// and the game, so that another may come.
void AirplaneAI::CheckPlayerDistance() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    AirplaneControl* plane = RefAirplaneControl.Get();
    const Object* player = PlayerObject();
    if (!rebels || !plane || !player || TimeSinceSpawn <= GunshipLeashAfter) return;
    const Vector3 d = player->GetTransform().Position() - plane->GetTransform().Position();
    if (glm::dot(d, d) <= GunshipLeashSqr) return;
    // Only aircraft in this list are removed; any other of faction 1 is left alone, however far
    // off. The entry is erased before Destroy so that the list never holds a pointer to a
    // destroyed aircraft.
    auto& deployed = rebels->Mi24HindDeployed;
    const auto listed = std::find(deployed.begin(), deployed.end(), plane);
    if (listed == deployed.end()) return;
    deployed.erase(listed);
    Destroy(&plane->GetObject());
}

// Refreshed before each timed UpdateAI; the sensor methods read the result and stay off at peace.
void AirplaneAI::CheckWarState() { WarWithQuelmira = MinistryOfForeignAffairsManager::CheckFactionWarState(Faction); }

// When a target appears or is lost, several branches change Opmode and call UpdateAI again, so
// that the new task acts in the same tick instead of up to 1 s later. The target tests before each
// such call end the chain.
void AirplaneAI::UpdateAI() {
    switch (Opmode) {
    case 0:
        // Only sets the modes; the climb begins on the next call.
        Opmode = 4;
        FlightMode = 1;
        return;
    case 1: {
        AngleToWaypointVertical = 0.f;
        if (Height() < GroundAvoidanceAltitude) {
            // Too low, it looks for no targets and only climbs. Targets chosen earlier are still
            // acted on below.
            FlightMode = 3;
        } else {
            AirplaneManager* manager = AirplaneManager::Instance;
            const bool mark = manager && manager->PlayerMarkPosActive;
            if (AirSupporting) {
                // While it supports the player it picks no targets of its own, and it breaks off
                // as soon as his mark is gone.
                if (!mark) AirsupportStop();
            } else if (mark && OnPlayersSide()) {
                AirsupportRequest();
            } else if (Type() == 3 || Type() == 4) {
                // Types 3 and 4 never choose an air target; the other types look for both.
                TargetSelectionGround();
            } else {
                TargetSelectionAir();
                TargetSelectionGround();
            }
            if (TargetMainAir) {
                // Tested before the ground target, so air combat comes first when both exist.
                Opmode = 2;
                FlightMode = 1;
                UpdateAI();
            } else if (TargetMainGround) {
                Opmode = 3;
                FlightMode = 1;
                UpdateAI();
            } else {
                // The target it last flew at is gone with its wreck: it goes back to its home
                // point rather than fly on straight for ever.
                if (!Waypoint) Waypoint = StartAirfield;
                if (Waypoint) {
                    WaypointDistanceCalc();
                    // Inside PatrolRange it flies level on its course; once outside, it turns back
                    // to the waypoint. With a range of 1000 the turn begins when the squared
                    // distance passes 1000000.
                    FlightMode = WaypointDistanceSqr > PatrolRange * PatrolRange ? 4 : 1;
                }
            }
        }
        switch (FlightMode) {
        case 4:
            WaypointDistanceCalc();
            AngleToWaypointCalc();
            NavigateToWaypoint();
            // 122500 is 350 m squared.
            if (WaypointDistanceSqr < 122500.f && AirSupporting) AttackGroundByModel();
            break;
        case 3: GroundAvoidance(); break;
        case 1: Leveling(); break;
        default: break;
        }
        return;
    }
    case 2:
        TargetSelectionAir();
        // May let the target go, so the test for a missing one has to follow it.
        TargetAnalysisAir();
        if (!TargetMainAir) {
            if (TargetMainGround) {
                Opmode = 3;
                FlightMode = 1;
                UpdateAI();
            } else {
                // No second UpdateAI here: patrol takes over on the next tick.
                Opmode = 1;
                FlightMode = 1;
            }
        }
        if (Height() < GroundAvoidanceAltitude) {
            FlightMode = 3;
            GroundAvoidance();
            return;
        }
        switch (FlightMode) {
        case 3: GroundAvoidance(); break;
        case 2: AttackAirTarget(); break;
        case 1: Leveling(); break;
        default: break;
        }
        return;
    case 3: {
        if (Height() < GroundAttackFloor) FlightMode = 3;
        AirplaneManager* manager = AirplaneManager::Instance;
        const bool mark = manager && manager->PlayerMarkPosActive;
        if (!mark) {
            // An air target interrupts the ground attack only while no mark of the player's is
            // active; with a mark the attack goes on.
            if (TargetMainAir) {
                Opmode = 2;
                FlightMode = 1;
                UpdateAI();
            } else if (!TargetMainGround) {
                Opmode = 1;
                FlightMode = 1;
                UpdateAI();
            } else if (!TargetMainGround->GetComponentInParent<TankControl>() && !TargetMainGround->GetComponent<SoldierMotor>()) {
                // Without a mark, only an object with a SoldierMotor or one under a TankControl
                // stays a target. This also ends the attack on a support flare that carries
                // neither.
                TargetMainGround = ObjectRef();
                Opmode = 1;
                FlightMode = 4;
            }
        } else if (!AirSupporting && OnPlayersSide()) {
            AirsupportRequest();
        }
        switch (FlightMode) {
        case 3: GroundAvoidance(); break;
        case 2:
            // About one tick in ten attacks, which at 0.25 s a tick is once in 2.5 s on average.
            // The ticks between level out but keep h, so a turn begun by the attack carries on.
            if (Random::Value() > 0.9f) AttackGroundByModel();
            else Leveling();
            break;
        case 1: Leveling(); break;
        default: break;
        }
        return;
    }
    case 4: TakeOff(); return;
    default: return;
    }
}

void AirplaneAI::AttackGroundByModel() {
    if (Helicopter()) HelicopterAttackGroundTarget();
    else AttackGroundTarget();
}

// --- manoeuvres ----------------------------------------------------------------------------------------

void AirplaneAI::TakeOff() {
    // These two values hold until the aircraft is above TakeOffHeight, then go back to 0 as patrol
    // begins.
    v = 1.f;
    vR = -0.1f;
    if (Height() <= TakeOffHeight) return;
    Opmode = 1;
    FlightMode = 1;
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = Jet() ? 0.85f : 0.75f;
    v = 0.f;
    vR = 0.f;
}

void AirplaneAI::Leveling() {
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = Jet() ? 0.55f : 0.75f;
    const bool combat = Opmode == 2 || Opmode == 3;
    // In combat h is kept, since the last attack step set it to turn towards the target.
    if (!combat) h = 0.f;
    const float pitch = Pitch(), roll = Roll();
    if (Helicopter()) {
        // A helicopter may tip down 20 degrees before it is corrected, against 2 for an aeroplane.
        // Its vR is never 0 here, so the last branch below cannot give it FlightMode 2; that comes
        // from GroundAvoidance.
        if (Below(pitch, 20.f)) vR = -0.1f;
        else if (Above(pitch, 2.f)) vR = 0.2f;
        else vR = 0.02f;      // a helicopter keeps a slight forward tilt
    } else {
        if (Below(pitch, 2.f)) vR = -0.1f;
        else if (Above(pitch, 2.f)) vR = 0.1f;
        else vR = 0.f;
    }
    // A roll of 350 gives hR -0.1, while 355 counts as level. In combat FlightMode 2 follows only
    // when roll and pitch are both within their limits, so an attack starts from steady flight.
    if (Below(roll, 8.f)) hR = 0.1f;
    else if (Above(roll, 8.f)) hR = -0.1f;
    else if (vR == 0.f && combat) FlightMode = 2;
}

void AirplaneAI::GroundAvoidance() {
    const float pitch = Pitch(), roll = Roll();
    if (Below(roll, 8.f)) hR = 0.15f;
    else if (Above(roll, 8.f)) hR = -0.15f;
    if (Below(pitch, 2.f)) {
        // Nose down near the ground gets the strongest correction. A helicopter may go back to the
        // attack from here, with a chance of about 40 percent a tick, without having climbed
        // clear.
        vR = -0.4f;
        if (Helicopter() && Random::Value() > 0.6f) FlightMode = 2;
    } else {
        if (Above(pitch, 2.f)) {
            vR = 0.1f;
            if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = 1.f;
        } else {
            // Level but still low: a slight correction of the same sign as the one for a nose-down
            // reading, to gain height.
            vR = -0.04f;
        }
        // The 5 m margin keeps it from flickering in and out of this mode: with
        // GroundAvoidanceAltitude at 100 it leaves only above 105. Combat goes on to the attack,
        // patrol to level flight.
        if (Height() > GroundAvoidanceAltitude + 5.f) FlightMode = Opmode == 2 || Opmode == 3 ? 2 : Opmode == 1 ? 1 : FlightMode;
    }
    if (Opmode == 3) {
        TargetAnalysisGround();
        // Bombs can still fall during the pull-up, within 100 m measured flat by
        // TargetAnalysisGround. AngleToWaypoint is not computed here: it is the last value an
        // attack or navigation step left.
        if (DistanceSqrToTargetMainGround < 10000.f && AngleToWaypoint > -20.f && AngleToWaypoint < 20.f) DropBomb();
    }
}

void AirplaneAI::NavigateToWaypoint() {
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = 0.8f;
    const float pitch = Pitch(), roll = Roll();
    if (Below(pitch, 2.f)) vR = -0.1f;
    else if (Above(pitch, 2.f)) vR = 0.05f;
    else vR = 0.f;
    // More than 4 degrees off, it turns towards the sign of the angle; within 4 it is on course
    // and goes over to level flight. UpdateAI sends it back here if it is still out of range.
    if (AngleToWaypoint > 4.f) {
        hR = 0.125f;
        h = 0.6f;
    } else if (AngleToWaypoint < -4.f) {
        hR = -0.125f;
        h = -0.6f;
    } else {
        hR = 0.f;
        h = 0.f;
        FlightMode = 1;
    }
    // Comes last so that it overrides the turn's hR: past 8 degrees of roll, righting the aircraft
    // matters more, which limits the bank.
    if (Below(roll, 8.f)) hR = 0.1f;
    else if (Above(roll, 8.f)) hR = -0.1f;
}

void AirplaneAI::AttackAirTarget() {
    // Aims the shared angle helpers at the target. The patrol point is lost by this, which is why
    // patrol falls back on StartAirfield once the target is gone.
    Waypoint = TargetMainAir;
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = Jet() ? 0.65f : 0.95f;
    h = 0.f;
    vR = 0.f;
    AngleToWaypointCalc();
    AngleToWaypointCalcVertical();
    const float pitch = Pitch(), roll = Roll();
    // With the target in the front half the vertical angle steers directly: 36 degrees gives vR
    // 0.1. With it behind, the pitch is only levelled while the turn brings it round.
    if (AngleToWaypoint > -90.f && AngleToWaypoint < 90.f) vR = AngleToWaypointVertical / 360.f;
    else if (Below(pitch, 2.f)) vR = -0.1f;
    else if (Above(pitch, 2.f)) vR = 0.1f;
    else vR = 0.f;
    // Fires only when the target is within 6 degrees vertically and 8 horizontally.
    if (AngleToWaypointVertical > -6.f && AngleToWaypointVertical < 6.f && AngleToWaypoint > -8.f && AngleToWaypoint < 8.f) FireMG();
    if (AngleToWaypoint > 4.f) h = 0.3f;
    else if (AngleToWaypoint < -4.f) h = -0.3f;
    else hR = h = 0.f;
    if (Below(roll, 2.f)) hR = 0.1f;
    else if (Above(roll, 2.f)) hR = -0.1f;
}

void AirplaneAI::AttackGroundTarget() {
    Waypoint = TargetMainGround;
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = Jet() ? 0.45f : 0.85f;
    h = 0.f;
    // Uses the full distance, height included, unlike TargetAnalysisGround, which writes its flat
    // distance to the same field.
    DistanceSqrToTargetMainGroundCalc();
    AngleToWaypointCalc();
    AngleToWaypointCalcVertical();
    // 160000 is 400 m squared. Outside this range or the 20 degree cone it only turns towards the
    // target.
    const bool inReach = DistanceSqrToTargetMainGround < 160000.f && AngleToWaypoint > -20.f && AngleToWaypoint < 20.f;
    if (inReach) {
        const float vertical = AngleToWaypointVertical;
        if (vertical > 4.f) {
            // An angle of 30 gives 0.3; below 5 the result is held at 0.05 and above 40 at 0.4.
            // The cooldown set with it stops the turn in GroundAttackTurn.
            vR = std::clamp(vertical / 100.f, 0.05f, 0.4f);
            CooldownGroundAttack = true;
            Invoke("CooldownGroundAttackOff", 5.f);
        } else if (vertical < -2.f) {
            vR = -std::clamp(-vertical / 100.f, 0.05f, 0.4f);
            if (Random::Value() > 0.5f) FireMG();
        } else {
            vR = 0.f;
            // On line with the target: guns on every such pass, and in about half of them three
            // rockets, at 0, 0.25 and 0.5 s.
            FireMG();
            if (RefAirplaneControl && RefAirplaneControl->RocketAmmo > 0 && Random::Value() > 0.5f) {
                FireRocket();
                Invoke("FireRocket", 0.25f);
                Invoke("FireRocket", 0.5f);
            }
        }
        // 40000 is 200 m squared; the bomb needs no vertical aim, only the cone tested above.
        if (DistanceSqrToTargetMainGround < 40000.f) DropBomb();
    } else {
        vR = 0.f;
    }
    GroundAttackTurn(CooldownGroundAttack);
    if (Type() == 3 || Type() == 4) BomberCheckGroundTargetsNear();
}

void AirplaneAI::HelicopterAttackGroundTarget() {
    Waypoint = TargetMainGround;
    if (RefAirplaneMotor) RefAirplaneMotor->EngineThrottle = 0.85f;
    h = 0.f;
    DistanceSqrToTargetMainGroundCalc();
    AngleToWaypointCalc();
    AngleToWaypointCalcVertical();
    if (DistanceSqrToTargetMainGround < 160000.f && AngleToWaypoint > -20.f && AngleToWaypoint < 20.f) {
        // Unlike AttackGroundTarget this asks for no vertical aim, does not fire the machine gun
        // and leaves vR as an earlier step set it.
        if (RefAirplaneControl && RefAirplaneControl->RocketAmmo > 0) {
            FireRocket();
            Invoke("FireRocket", 0.25f);
            Invoke("FireRocket", 0.5f);
        }
        if (DistanceSqrToTargetMainGround < 40000.f) DropBomb();
    }
    // A helicopter never holds its turn for a dive, hence the fixed false.
    GroundAttackTurn(false);
    if (Type() == 3 || Type() == 4) BomberCheckGroundTargetsNear();
    else if (Type() == 2 && Helicopter()) HelicopterCheckGroundTargetsNear();
}

// The turn of an attack on the ground, now and then given up when the target lies well behind, and
// the bank held within 2 degrees; a dive that has just begun turns not at all.
void AirplaneAI::GroundAttackTurn(bool diving) {
    if (diving) {
        h = 0.f;
    } else if (AngleToWaypoint > 4.f) {
        h = 0.3f;
        if (AngleToWaypoint > 100.f && Random::Value() > 0.8f) h = 0.f;
    } else if (AngleToWaypoint < -4.f) {
        h = -0.3f;
        if (AngleToWaypoint < -100.f && Random::Value() > 0.8f) h = 0.f;
    } else {
        hR = h = 0.f;
    }
    // Read after the turn so that righting the bank has the last word on hR.
    const float roll = Roll();
    if (Below(roll, 2.f)) hR = 0.1f;
    else if (Above(roll, 2.f)) hR = -0.1f;
}

// --- geometry -----------------------------------------------------------------------------------------

void AirplaneAI::WaypointDistanceCalc() {
    // Without a waypoint the previous distance stays in the field. Height is left out, so flying
    // high over the waypoint counts as being there.
    if (!Waypoint) return;
    const Vector3 d = Waypoint->GetTransform().Position() - GetTransform().Position();
    WaypointDistanceSqr = d.x * d.x + d.z * d.z;
}

void AirplaneAI::AngleToWaypointCalc() {
    if (!Waypoint) return;
    Vector3 d = Waypoint->GetTransform().Position() - GetTransform().Position();
    d.y = 0.f;
    const Vector3 f = GetTransform().Forward();
    // Facing +z, a target towards +x gives sign 1 and an angle of +90, one towards -x gives -90.
    // The turns in the manoeuvres follow this sign.
    targetdirectionsign = Sign(d.x * f.z - d.z * f.x);
    AngleToWaypoint = targetdirectionsign * Degrees(f, d);
}

void AirplaneAI::AngleToWaypointCalcVertical() {
    if (!Waypoint) return;
    const Vector3 d = Waypoint->GetTransform().Position() - GetTransform().Position();
    const Vector3 f = GetTransform().Forward();
    targetdirectionsignUp = Sign(d.z * f.y - d.y * f.z);
    // The size is the slope of the line to the target: 100 m ahead and 100 m lower gives 45.
    // Straight above or below, the flat vector has no length and Degrees returns 0.
    AngleToWaypointVertical = targetdirectionsignUp * Degrees(d, {d.x, 0.f, d.z});
    const float pitch = Pitch();
    if (Below(pitch, 2.f)) AngleToWaypointVertical -= pitch;
    else if (Above(pitch, 2.f)) AngleToWaypointVertical += pitch - 360.f;
}

void AirplaneAI::DistanceSqrToTargetMainGroundCalc() {
    if (!TargetMainGround) return;
    const Vector3 d = TargetMainGround->GetTransform().Position() - GetTransform().Position();
    DistanceSqrToTargetMainGround = glm::dot(d, d);
}

void AirplaneAI::TargetAnalysisGround() {
    // Does nothing while there is an air target, so the distance and height difference then keep
    // their old values.
    if (TargetMainAir || !TargetMainGround) return;
    const Vector3 target = TargetMainGround->GetTransform().Position(), own = GetTransform().Position();
    DistanceSqrToTargetMainGround = (target.x - own.x) * (target.x - own.x) + (target.z - own.z) * (target.z - own.z);
    GroundTargetAltitudedifference = own.y - target.y;
}

void AirplaneAI::TargetAnalysisAir() {
    if (!TargetMainAir) return;
    const Vector3 target = TargetMainAir->GetTransform().Position(), own = GetTransform().Position();
    DistanceSqrToTargetMainAir = (target.x - own.x) * (target.x - own.x) + (target.z - own.z) * (target.z - own.z);
    AirTargetAltitudedifference = own.y - target.y;
    const AirplaneControl* other = TargetMainAir->GetComponent<AirplaneControl>();
    // Gives up a target more than 1000 m away, measured flat, or one already shot down. A target
    // without an AirplaneControl is dropped by distance alone.
    if (DistanceSqrToTargetMainAir > 1000000.f || (other && other->Destroyed)) TargetMainAir = ObjectRef();
}

// --- targets and weapons ----------------------------------------------------------------------------------

void AirplaneAI::TargetSelectionAir() {
    // A target is kept until TargetAnalysisAir lets it go or its object is gone; then the first
    // live entry in the list is taken, not the nearest.
    if (TargetMainAir) return;
    for (const ObjectRef& candidate : TargetsAir)
        if (candidate) {
            TargetMainAir = candidate;
            return;
        }
}

void AirplaneAI::TargetSelectionGround() {
    if (TargetMainGround || TargetsGround.empty()) return;
    // Dead entries go first so that the random index can only land on a live one; the list must be
    // tested again, because nothing may be left to index.
    std::erase_if(TargetsGround, [](const ObjectRef& candidate) { return !candidate; });
    if (TargetsGround.empty()) return;
    TargetMainGround = TargetsGround[static_cast<size_t>(Random::Range(0, static_cast<int>(TargetsGround.size())))];
}

void AirplaneAI::FireMG() {
    if (RefAirplaneControl) RefAirplaneControl->MachineGunFire();
}

void AirplaneAI::FireRocket() {
    // Tested here and in DropBomb because both are also called by Invoke, up to 2 s later, when
    // the aircraft may already be destroyed.
    if (RefAirplaneControl && !RefAirplaneControl->Destroyed) RefAirplaneControl->RocketFire();
}

void AirplaneAI::DropBomb() {
    if (RefAirplaneControl && !RefAirplaneControl->Destroyed) RefAirplaneControl->BombDrop();
}

void AirplaneAI::CheckGroundTargetsNear(float radiusSqr, const char* salvo) {
    const Vector3 own = GetTransform().Position();
    for (const ObjectRef& candidate : TargetsGround) {
        if (!candidate) continue;
        const Vector3 p = candidate->GetTransform().Position();
        if ((p.x - own.x) * (p.x - own.x) + (p.z - own.z) * (p.z - own.z) >= radiusSqr) continue;
        // A new salvo replaces the pending steps of the last one.
        CancelInvoke(salvo);
        // The salvo string is both the choice of weapon and the name given to Invoke, so it has to
        // match a method registered in Describe. Anything but DropBomb fires a rocket first.
        const bool bombs = std::string_view(salvo) == "DropBomb";
        if (bombs) DropBomb();
        else FireRocket();
        // With the shot just fired this makes six over 2 s. Only the first listed target in range
        // starts a salvo.
        for (float delay : {0.4f, 0.8f, 1.2f, 1.6f, 2.f}) Invoke(salvo, delay);
        return;
    }
}

// 22500 is 150 m squared, measured flat.
void AirplaneAI::BomberCheckGroundTargetsNear() { CheckGroundTargetsNear(22500.f, "DropBomb"); }

// 250000 is 500 m squared. The salvo cancels pending FireRocket calls, which include the two
// HelicopterAttackGroundTarget has just queued in the same pass.
void AirplaneAI::HelicopterCheckGroundTargetsNear() { CheckGroundTargetsNear(250000.f, "FireRocket"); }

void AirplaneAI::CooldownGroundAttackOff() { CooldownGroundAttack = false; }

// --- air support ----------------------------------------------------------------------------------------------

void AirplaneAI::AirsupportRequest() {
    AirplaneManager* manager = AirplaneManager::Instance;
    if (!manager || !manager->PlayerMarkAirsupportFlare) {
        // Without a flare to fly to, any earlier support is ended as well and the aircraft heads
        // home.
        AirsupportStop();
        return;
    }
    Waypoint = manager->PlayerMarkAirsupportFlare;
    TargetMainGround = manager->PlayerMarkAirsupportFlare;
    // Support lasts 120 s at most. Both callers ask only while AirSupporting is false, so the
    // limit is not extended; if the mark is still active afterwards, a new request can follow.
    Invoke("AirsupportStop", 120.f);
    AirSupporting = true;
    Opmode = 1;
    FlightMode = 4;
}

void AirplaneAI::AirsupportStop() {
    // Support may end early, when the mark goes; a call left pending would cut a later support
    // short.
    CancelInvoke("AirsupportStop");
    Waypoint = StartAirfield;
    AirSupporting = false;
}

void AirplaneAI::Describe(TypeInfo<AirplaneAI>& t) {
    using A = AirplaneAI;
    t.Field("RefAirplaneControl", &A::RefAirplaneControl)
        .Field("RefAirplaneMotor", &A::RefAirplaneMotor)
        .Field("Faction", &A::Faction)
        .Field("Opmode", &A::Opmode)
        .Field("FlightMode", &A::FlightMode)
        .Field("AirSupporting", &A::AirSupporting)
        .Field("v", &A::v)
        .Field("h", &A::h)
        .Field("vR", &A::vR)
        .Field("hR", &A::hR)
        .Field("GroundAvoidanceAltitude", &A::GroundAvoidanceAltitude)
        .Field("Waypoint", &A::Waypoint)
        .Field("PatrolRange", &A::PatrolRange)
        .Field("WaypointDistanceSqr", &A::WaypointDistanceSqr)
        .Field("AngleToWaypoint", &A::AngleToWaypoint)
        .Field("AngleToWaypointVertical", &A::AngleToWaypointVertical)
        .Field("targetdirectionsign", &A::targetdirectionsign)
        .Field("targetdirectionsignUp", &A::targetdirectionsignUp)
        .Field("GroundTargetAltitudedifference", &A::GroundTargetAltitudedifference)
        .Field("AirTargetAltitudedifference", &A::AirTargetAltitudedifference)
        .Field("CooldownGroundAttack", &A::CooldownGroundAttack)
        .Field("UpdateTime", &A::UpdateTime)
        .Field("DetectGround", &A::DetectGround)
        .Field("DetectAir", &A::DetectAir)
        .Field("IRLockDetect", &A::IRLockDetect)
        .Field("TargetMainGround", &A::TargetMainGround)
        .Field("TargetMainAir", &A::TargetMainAir)
        .Field("DistanceSqrToTargetMainGround", &A::DistanceSqrToTargetMainGround)
        .Field("DistanceSqrToTargetMainAir", &A::DistanceSqrToTargetMainAir)
        .Field("TargetsGround", &A::TargetsGround)
        .Field("TargetsAir", &A::TargetsAir)
        .Field("StartAirfield", &A::StartAirfield)
        .Field("Pilot", &A::Pilot)
        .Field("TimeSinceSpawn", &A::TimeSinceSpawn)
        .Field("WarWithQuelmira", &A::WarWithQuelmira);
    // The names this file passes to Invoke (EngineStartAI, AirsupportStop,
    // CooldownGroundAttackOff, FireRocket, DropBomb) are all registered here; rename a method in
    // both places together.
    t.Method("EngineStartAI", &A::EngineStartAI)
        .Method("PlayerTakeOverControls", &A::PlayerTakeOverControls)
        .Method("PilotEscapeCrashedPlane", &A::PilotEscapeCrashedPlane)
        .Method("TargetDetectGroundColliderOn", &A::TargetDetectGroundColliderOn)
        .Method("TargetDetectGroundColliderOff", &A::TargetDetectGroundColliderOff)
        .Method("TargetDetectAirColliderOn", &A::TargetDetectAirColliderOn)
        .Method("TargetDetectAirColliderOff", &A::TargetDetectAirColliderOff)
        .Method("SetStartWaypointSec10", &A::SetStartWaypointSec10)
        .Method("CheckPlayerDistance", &A::CheckPlayerDistance)
        .Method("AirsupportStop", &A::AirsupportStop)
        .Method("CooldownGroundAttackOff", &A::CooldownGroundAttackOff)
        .Method("FireRocket", &A::FireRocket)
        .Method("DropBomb", &A::DropBomb);
    // The same name is used by RestartRoutine and StopRoutine above.
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(AirplaneAI);
