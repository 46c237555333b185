/*
 * Runs a gun's crew as a timed loop: MainTimer waits, refreshes the radio's effect on the pace,
 * then either lays on an artillery mark or opens the detector for a moment and weighs what is in
 * Targets. Both paths meet in TargetMain and TargetDistance, from which AdjustBarrelElevation
 * derives the barrel angles and the delayed FireCannon the fuse. Turning the gun and spawning
 * shells and rockets are left to CannonControl, whose Aim does nothing until Opmode is 1.
 * PlayerReloadTimer stands apart from the loop: CannonControl starts it when the player fires.
 */
#include "artillery/CannonAI.h"

#include <algorithm>
#include <cmath>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "front/RadioManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "vehicles/TankControl.h"
#include "world/DayNightCycle.h"

namespace {

constexpr int ArtilleryBranch = 3;
constexpr int StepsPerPulse = 420;
constexpr float SenseTime = 0.033f;            // seconds the detector stays on after a pass's pulse
constexpr float LayTime = 1.f;                 // seconds from laying to the shot
// The value TargetDistance starts a pass with. The nearest-target comparison is strict, so an
// entry must be closer than 1000 m to be chosen.
constexpr float NoDistance = 1000.f;
constexpr float TooClose = 5.f;                // metres: types 1, 2 and 5 leave nearer targets be

struct ReloadRange {
    float Min, Max;
};

// The player's reload by gun type, in the artillery branch and in any other.
ReloadRange PlayerReload(int cannonType, bool artilleryBranch) {
    // A type-2 gun takes 4 to 6 s in the artillery branch and 6 to 8 s in any other; type 3 takes
    // a fixed 1 s because both ends are equal. Type 1 and unlisted types share the default.
    switch (cannonType) {
    case 2: return artilleryBranch ? ReloadRange{4.f, 6.f} : ReloadRange{6.f, 8.f};
    case 3: return {1.f, 1.f};
    case 4: return {3.f, 4.f};
    case 5: return artilleryBranch ? ReloadRange{8.f, 10.f} : ReloadRange{2.f, 10.f};
    default: return artilleryBranch ? ReloadRange{6.f, 8.f} : ReloadRange{8.f, 10.f};
    }
}

bool PlayerOnSovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// These two types take their own way through the class: a drawn target instead of the nearest, no
// Worth or minimum-distance test, a direct look at the target and their own firing clip.
bool AntiAircraft(int type) { return type == 3 || type == 4; }

bool LivingPerson(const Object& o) {
    const SoldierMotor* person = o.GetComponent<SoldierMotor>();
    return person && !person->Dead;
}

// The search goes up through the parents, so a part mounted below the vehicle's root counts as the
// vehicle; LivingPerson looks at the object itself.
bool LiveVehicle(const Object& o) {
    const TankControl* vehicle = o.GetComponentInParent<TankControl>();
    return vehicle && !vehicle->Destroyed;
}

// Turns the barrel to look at a point, in the engine's angles (a positive pitch lowers it).
void LookAt(Transform& barrel, const Vector3& point) {
    const Vector3 d = point - barrel.Position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point exactly on the barrel gives no direction, so the rotation stays. Otherwise the
    // heading runs from +z towards +x and the pitch is negated: a point 10 m ahead and 10 m up
    // gives -45 degrees.
    if (flat == 0.f && d.y == 0.f) return;
    barrel.SetRotation(Math::Euler({glm::degrees(-std::atan2(d.y, flat)), glm::degrees(std::atan2(d.x, d.z)), 0.f}));
}

} // namespace

// Each switch-on starts a single pass loop afresh; the start step adds a second one beside it.
void CannonAI::OnEnable() {
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void CannonAI::OnStart() {
    StartRoutine("MainTimer");
    // A draw of 419 or 420 pulses on the first step; a draw of 0 waits the full 420.
    FixedFrameCount = Random::RangeInclusive(0, StepsPerPulse);
    SetReloadRange();
}

void CannonAI::SetReloadRange() {
    // Without a gun the type counts as 1, and without a GameManager the branch counts as not
    // artillery, which together give 8 to 10 s.
    const int type = FromCannonControl ? FromCannonControl->CannonType : 1;
    const bool artillery = GameManager::Instance && GameManager::Instance->ArmyBranchType == ArtilleryBranch;
    const ReloadRange r = PlayerReload(type, artillery);
    ReloadMin = r.Min;
    ReloadMax = r.Max;
}

// The detector is on for one physics step in 420, at a phase drawn per gun.
void CannonAI::OnPhysicsStep() {
    // The step that brings the count to 420 turns the detector on and restarts from 0; the next
    // one finds it shown and turns it off.
    if (++FixedFrameCount > StepsPerPulse - 1) {
        Show(Detection, true);
        FixedFrameCount = 0;
    } else if (Shown(Detection)) {
        Show(Detection, false);
    }
}

Routine CannonAI::MainTimer() {
    for (;;) {
        // The wait comes first, so a gun just switched on does not fire at once. The bonus comes
        // off both ends: 6 gives 8 to 10 s, -6 gives 20 to 22 s. It is set after the wait, so a
        // change of radio mode takes effect from the next wait on.
        co_await Wait(Random::Range(14.f - ReloadTimeBonusAI, 16.f - ReloadTimeBonusAI));
        CannonControl* gun = FromCannonControl.Get();
        // The loop goes on instead of ending, so a missing or destroyed gun is merely tested again
        // after the next wait.
        if (!gun || gun->Destroyed) continue;
        if (const DayNightCycle* sky = DayNightCycle::Instance) NightDetection = sky->Night;
        SetRadioBonus(*gun);
        const bool crewed = gun->CrewArtillerist || gun->CrewGunner;
        if (!crewed || gun->PlayerOperating || gun->PlayerMoving) continue;
        // A mark takes precedence: the detector opens only when MarkFire has found nothing to lay
        // on.
        if (!MarkFire(*gun)) DetectTargets();
    }
}

// Only the player's side hears the radio; its type-3, -4 and -5 guns keep their own pace.
void CannonAI::SetRadioBonus(const CannonControl& gun) {
    const bool soviet = PlayerOnSovietSide();
    const bool ours = (gun.Faction == 1 && !soviet) || (gun.Faction == 2 && soviet);
    if (!ours) return;
    const RadioManager* radio = RadioManager::Instance;
    // The first match wins. Saving ammo slows every type on this side, fast fire comes next, and
    // only then do types 4 and 5 get their own values: 4 to 6 s and 26 to 28 s between passes. A
    // gun of another side has returned above and keeps the bonus it holds.
    if (radio && radio->SavingAmmo) ReloadTimeBonusAI = -6.f;
    else if ((radio && radio->FastFire) || gun.CannonType == 3) ReloadTimeBonusAI = 6.f;
    else if (gun.CannonType == 4) ReloadTimeBonusAI = 10.f;
    else if (gun.CannonType == 5) ReloadTimeBonusAI = -12.f;
    else ReloadTimeBonusAI = 0.f;
}

// The player's mark for a gun not opposed to him, else the gun's own side's live mark; a gun of
// neither side always fires on a mark, his live one or else side 1's last point.
bool CannonAI::MarkFire(CannonControl& gun) {
    const ArtilleryManager* marks = ArtilleryManager::Instance;
    Object* marker = TargetMarkPos.Get();
    if (!marks || !marker) return false;
    const int f = gun.Faction;
    const bool soviet = PlayerOnSovietSide();
    const bool opposed = (f == 1 && soviet) || (f == 2 && !soviet);
    Vector3 at;
    if (!opposed && marks->PlayerMarkPosActive) at = marks->PlayerMarkPos;
    else if (f == 1 && marks->MarkPosActiveFIN) at = marks->MarkPosFIN;
    else if (f == 2 && marks->MarkPosActiveRUS) at = marks->MarkPosRUS;
    else if (f != 1 && f != 2) at = marks->MarkPosFIN;
    else return false;
    marker->GetTransform().SetPosition(at);
    // The marker replaces the whole list, so people, vehicles and guns seen earlier are forgotten
    // and have to be detected again.
    Targets.clear();
    Targets.emplace_back(marker);
    TargetMain = marker;
    // Elevation and fuse both work from this distance. MaxTargetDistance is not tested here, so a
    // mark is fired on however far it lies.
    TargetDistance = DistanceTo(*marker);
    gun.Opmode = 1;
    gun.Aim();
    marker->GetTransform().SetPosition(at);   // the marker rides on the gun that just turned
    AdjustBarrelElevation();
    Invoke("FireCannon", LayTime);
    return true;
}

Routine CannonAI::PlayerReloadTimer() {
    // One draw per shot between ReloadMin and ReloadMax. A gun destroyed during the wait stays
    // unloaded and the fire button is not brought back.
    co_await Wait(Random::Range(ReloadMin, ReloadMax));
    CannonControl* gun = FromCannonControl.Get();
    if (gun && !gun->Destroyed) {
        gun->PlayerReloaded = true;
        if (GameMainUI::Instance) Show(GameMainUI::Instance->FireCannonButton, true);
    }
    StopRoutine("PlayerReloadTimer");
}

void CannonAI::DetectTargets() {
    Show(Detection, true);
    // Both calls share one delay, so the list is weighed only after the detector has had its time
    // to fill it. If Targets is still empty, TargetAnalysisLogic ends the pass without a shot.
    Invoke("DisableDetection", SenseTime);
    Invoke("TargetAnalysisLogic", SenseTime);
}

void CannonAI::DisableDetection() { Show(Detection, false); }

void CannonAI::TargetAnalysisLogic() {
    if (!Targets.empty()) TargetAnalysis();
}

float CannonAI::DistanceTo(const Object& o) const {
    return glm::length(o.GetTransform().Position() - GetTransform().Position());
}

// Judged on the target itself, never on a kind met earlier: the player, a living person, a vehicle
// not destroyed or a gun.
bool CannonAI::Worth(const Object& target) const {
    return target.Tag == "Player" || LivingPerson(target) || LiveVehicle(target) || target.GetComponent<CannonControl>() ||
           target.GetComponent<Gun42PounderControl>();
}

// Half the time (always for the anti-aircraft guns) any target but the last listed, else the
// nearest; dead, destroyed and gone entries fall out of the list, as do those beyond reach.
void CannonAI::TargetAnalysis() {
    CannonControl* gun = FromCannonControl.Get();
    // A second look after a rejected attack may find the list emptied meanwhile.
    if (!gun || Targets.empty()) return;
    const int type = gun->CannonType;
    TargetDistance = NoDistance;
    TargetsToRemove.clear();
    if (Random::Value() < 0.5f || AntiAircraft(type)) {
        const int count = static_cast<int>(Targets.size());
        TargetMain = Targets[static_cast<std::size_t>(Random::Range(0, count - 1))];
        if (Object* o = TargetMain.Get()) {
            TargetDistance = DistanceTo(*o);
            // A target out of reach leaves the list but remains TargetMain, so it can still be
            // fired on in this pass.
            if (TargetDistance > MaxTargetDistance) TargetsToRemove.push_back(TargetMain);
            if (!AntiAircraft(type)) {
                if (auto* person = o->GetComponent<SoldierMotor>()) TargetSoldierMotor = person;
                else if (auto* vehicle = o->GetComponent<TankControl>()) TargetTankControl = vehicle;
                else if (auto* field = o->GetComponent<CannonControl>()) TargetCannonControl = field;
                else if (auto* heavy = o->GetComponent<Gun42PounderControl>()) TargetGun42PounderControl = heavy;
            }
        }
    } else {
        // The walk keeps the smallest distance so far: entries at 300, 120 and 250 m leave the
        // second as TargetMain with TargetDistance 120.
        for (const ObjectRef& entry : Targets) {
            TargetCannonControl = nullptr;
            TargetGun42PounderControl = nullptr;
            Object* o = entry.Get();
            bool counted = true;
            if (!o) {
                counted = false;
            } else if (o->Tag == "Player") {
                distance = DistanceTo(*o);
            } else if (LivingPerson(*o)) {
                distance = DistanceTo(*o);
                TargetSoldierMotor = o->GetComponent<SoldierMotor>();
            } else if (LiveVehicle(*o)) {
                distance = DistanceTo(*o);
                TargetTankControl = o->GetComponent<TankControl>();
            } else if (auto* field = o->GetComponent<CannonControl>()) {
                distance = DistanceTo(*o);
                TargetCannonControl = field;
            } else if (auto* heavy = o->GetComponent<Gun42PounderControl>()) {
                distance = DistanceTo(*o);
                TargetGun42PounderControl = heavy;
            } else {
                counted = false;
            }
            // A gone, dead or destroyed entry is put at 1000 m, where it cannot win the comparison
            // below, and is queued for removal.
            if (!counted) distance = NoDistance;
            if (!counted || distance > MaxTargetDistance) TargetsToRemove.push_back(entry);
            if (distance < TargetDistance) {
                TargetMain = entry;
                TargetDistance = distance;
            }
        }
    }
    // Erasing waits until the walk is over, because erasing from a vector inside its own range
    // loop would invalidate the iterators.
    for (const ObjectRef& gone : TargetsToRemove)
        if (auto it = std::find(Targets.begin(), Targets.end(), gone); it != Targets.end()) Targets.erase(it);

    Object* target = TargetMain.Get();
    if (!target) return;
    if (!AntiAircraft(type)) {
        if (!Worth(*target)) {
            TargetMain = nullptr;
            return;
        }
        if (TargetDistance <= TooClose) return;
    }
    // AttackTarget has to come before Aim: it sets Opmode to 1, without which Aim returns at once.
    AttackTarget();
    gun->Aim();
}

void CannonAI::AttackTarget() {
    CannonControl* gun = FromCannonControl.Get();
    Object* target = TargetMain.Get();
    if (!gun || !target) return;
    const int type = gun->CannonType;
    if (target->Tag == "Player" || AntiAircraft(type) || Worth(*target)) {
        gun->Opmode = 1;
        AdjustBarrelElevation();
        // An anti-aircraft gun fires 0.5 s after laying instead of 1 s, except at the player, who
        // gets a single shot after 1 s.
        if (target->Tag != "Player" && AntiAircraft(type)) {
            Invoke("FireCannon", 0.5f);
            // The shots fall at 0.5, 1, 1.5 and 2 s. Before each of the last three the gun turns
            // first and the barrel is laid 0.05 s later, since the turn carries the barrel with
            // it; for the second shot that is 0.75, 0.8 and 1 s.
            if (type == 3) {
                // A burst of four, each shot laid anew.
                for (const float t : {0.75f, 1.25f, 1.75f}) Invoke("Aim", t);
                for (const float t : {0.8f, 1.3f, 1.8f}) Invoke("AdjustBarrelElevation", t);
                for (const float t : {1.f, 1.5f, 2.f}) Invoke("FireCannon", t);
            }
        } else {
            Invoke("FireCannon", LayTime);
        }
        return;
    }
    if (auto it = std::find(Targets.begin(), Targets.end(), TargetMain); it != Targets.end()) Targets.erase(it);
    Invoke("TargetAnalysis", LayTime);
}

// Gives the burst's delayed calls, which name a method of this class, a way to turn the gun
// between shots.
void CannonAI::Aim() {
    if (CannonControl* gun = FromCannonControl.Get()) gun->Aim();
}

// Elevation by distance (positive lowers: beyond 200 m the barrel rises) and by height, with the
// type's scatter; the anti-aircraft guns look at the target and a little above it.
void CannonAI::AdjustBarrelElevation() {
    const CannonControl* gun = FromCannonControl.Get();
    const Object* target = TargetMain.Get();
    if (!gun || !target) return;
    HeightDif = gun->GetTransform().Position().y - target->GetTransform().Position().y;
    const float k = HeightDif >= 0.f ? 0.1f : 0.2f;
    // A level target at 400 m gives -2.4 to -3 degrees, which raises the barrel. A gun standing 10
    // m above its target adds 1 degree, one standing 10 m below takes off 2. Types 3 and 4 lay by
    // looking instead, but FireCannon still reads this value for their fuse.
    BarrelElevation = (200.f - TargetDistance) * Random::Range(0.012f, 0.015f) + HeightDif * k;
    if (!gun->BarrelObject) return;
    Transform& barrel = gun->BarrelObject->GetTransform();
    switch (gun->CannonType) {
    case 1: barrel.SetLocalEulerAngles({BarrelElevation + Random::Range(-2.f, 2.f), Random::Range(-2.f, 2.f), 0.f}); break;
    case 2: barrel.SetLocalEulerAngles({BarrelElevation + Random::Range(-1.8f, 1.8f), Random::Range(-1.8f, 1.8f), 0.f}); break;
    case 3:
    case 4: {
        const Transform& at = target->GetTransform();
        LookAt(barrel, at.Position() + at.Up() * Random::Range(0.f, 12.f));
        // LookAt set a world rotation; only its pitch is kept, with up to 2 degrees of scatter.
        // The sideways aim comes from the turn that CannonControl::Aim gives the gun or its top.
        barrel.SetLocalEulerAngles({barrel.LocalEulerAngles().x + Random::Range(-2.f, 2.f), 0.f, 0.f});
        break;
    }
    case 5:
        // The launcher has its own formula without BarrelElevation: a level target at 400 m raises
        // the barrel 9.6 to 13.6 degrees.
        barrel.SetLocalEulerAngles({HeightDif * 0.2f - TargetDistance * Random::Range(0.024f, 0.034f), Random::Range(-1.8f, 1.8f), 0.f});
        break;
    default: break;
    }
}

void CannonAI::FireCannon() {
    CannonControl* gun = FromCannonControl.Get();
    if (!gun) return;
    const int type = gun->CannonType;
    if (type == 5) {
        // Drawn once for the whole salvo, about one in five being smoke; CannonControl::FireRocket
        // reads the flag for each rocket.
        UsingSmokeAmmo = Random::Value() > 0.8f;
        RocketLaunch();
        // With the launch above this makes six rockets, 0.6 s apart, the last after 3 s.
        for (const float t : {0.6f, 1.2f, 1.8f, 2.4f, 3.f}) Invoke("RocketLaunch", t);
        return;
    }
    const SoundClips* clips = SoundClips::Instance;
    // A missing source, clip set or clip only mutes the shot; the shell is still fired below.
    if (AudioSource* source = CannonAudioSource.Get(); source && clips) {
        const ClipRef& clip = AntiAircraft(type) ? clips->Bofors40mmFire : clips->CannonFire;
        if (clip) source->PlayOneShot(clip);
    }
    const float flight = TargetDistance * 0.004f * Random::Range(0.9f, 1.1f);
    // At 400 m the flight part is 1.44 to 1.76 s, and a barrel raised 3 degrees adds 0.6 s. The
    // addition is held between 0 and a hundredth of the distance, here 4 s, so a lowered barrel
    // adds nothing.
    gun->FireShot(flight + std::clamp(-0.2f * BarrelElevation, 0.f, 0.01f * TargetDistance));
}

void CannonAI::RocketLaunch() {
    if (CannonControl* gun = FromCannonControl.Get()) gun->FireRocket();
}

void CannonAI::Describe(TypeInfo<CannonAI>& t) {
    using A = CannonAI;
    t.Field("FromCannonControl", &A::FromCannonControl)
        .Field("Detection", &A::Detection)
        .Field("DetectCol", &A::DetectCol)
        .Field("TargetMain", &A::TargetMain)
        .Field("Targets", &A::Targets)
        .Field("TargetsToRemove", &A::TargetsToRemove)
        .Field("TargetSoldierMotor", &A::TargetSoldierMotor)
        .Field("TargetTankControl", &A::TargetTankControl)
        .Field("TargetCannonControl", &A::TargetCannonControl)
        .Field("TargetGun42PounderControl", &A::TargetGun42PounderControl)
        .Field("MaxTargetDistance", &A::MaxTargetDistance)
        .Field("TargetDistance", &A::TargetDistance)
        .Field("distance", &A::distance)
        .Field("NightDetection", &A::NightDetection)
        .Field("BarrelElevation", &A::BarrelElevation)
        .Field("HeightDif", &A::HeightDif)
        .Field("CannonAudioSource", &A::CannonAudioSource)
        .Field("FixedFrameCount", &A::FixedFrameCount)
        .Field("ReloadMin", &A::ReloadMin)
        .Field("ReloadMax", &A::ReloadMax)
        .Field("ReloadTimeBonusAI", &A::ReloadTimeBonusAI)
        .Field("UsingSmokeAmmo", &A::UsingSmokeAmmo)
        .Field("TargetMarkPos", &A::TargetMarkPos);
    // Invoke and StartRoutine take these names as strings, here and in CannonControl, so a renamed
    // method needs its callers' strings changed too.
    t.Method("DetectTargets", &A::DetectTargets)
        .Method("DisableDetection", &A::DisableDetection)
        .Method("TargetAnalysisLogic", &A::TargetAnalysisLogic)
        .Method("TargetAnalysis", &A::TargetAnalysis)
        .Method("AttackTarget", &A::AttackTarget)
        .Method("StopAttack", &A::StopAttack)
        .Method("AdjustBarrelElevation", &A::AdjustBarrelElevation)
        .Method("FireCannon", &A::FireCannon)
        .Method("RocketLaunch", &A::RocketLaunch)
        .Method("Aim", &A::Aim);
    t.Routine("MainTimer", &A::MainTimer).Routine("PlayerReloadTimer", &A::PlayerReloadTimer);
}

REGISTER_COMPONENT(CannonAI);
