/*
 * Finds, aims at and shells targets for a heavy gun, on two clocks. A physics-step counter just
 * blinks the sensor, while MainTimer drives the attack: either MarkFire, or DetectTargets, whose
 * delayed analysis sets TargetMain and TargetDistance and hands over to AttackTarget. Both paths
 * use AdjustBarrelElevation, which relies on those two fields being set first, and end in a
 * FireCannon call a second later. Targets carries contacts from one pass to the next until they
 * are rejected or a mark clears the list.
 */
#include "artillery/Gun42PounderAI.h"

#include <algorithm>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "world/DayNightCycle.h"

namespace {

constexpr int StepsPerPulse = 420;
constexpr float SenseTime = 0.033f;            // seconds the sensor stays on after a timer's pulse
constexpr float LayTime = 1.f;                 // seconds from laying to the shot
// Both the starting value of the nearest-target search and the distance given to entries that
// cannot be targets.
constexpr float NoDistance = 1000.f;
constexpr float TooClose = 5.f;                // metres: nearer targets are not attacked
constexpr float AIFuse = 16.f;

bool PlayerOnSovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

} // namespace

void Gun42PounderAI::OnStart() {
    // A random start spreads the sensor pulses of guns created together over different physics
    // steps.
    FixedFrameCount = Random::RangeInclusive(0, StepsPerPulse);
    FireRangeByHeightSet();
    StartRoutine("MainTimer");
}

void Gun42PounderAI::OnEnable() {
    if (Started()) RestartRoutine("MainTimer");
}

// Reach grows by 4 m for each metre of the gun's height; the sphere runs from 20 m behind the
// sensor to the full reach ahead of it.
void Gun42PounderAI::FireRangeByHeightSet() {
    // At a height of 10 m with the default 600 m, reach is 640 m: radius 330, centre 310 ahead, so
    // the sphere spans -20 to 640. The height is read when this runs, so a gun moved later keeps
    // its old reach until the next call.
    FireRangeEffectiveMax = FireRangeDefault + 4.f * GetTransform().Position().y;
    if (SphereCollider* sphere = DetectCol.Get()) {
        sphere->Radius = FireRangeEffectiveMax / 2.f + 10.f;
        sphere->Center = Vector3(0.f, 0.f, FireRangeEffectiveMax / 2.f - 10.f);
    }
}

void Gun42PounderAI::OnPhysicsStep() {
    // Reaching 420 switches the sensor on, and the following step finds it shown and switches it
    // off, so this pulse lasts one step.
    if (++FixedFrameCount > StepsPerPulse - 1) {
        Show(Detection, true);
        FixedFrameCount = 0;
    } else if (Shown(Detection)) {
        Show(Detection, false);
    }
}

Routine Gun42PounderAI::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(18.f, 20.f));
        Gun42PounderControl* gun = FromGun42PounderControl.Get();
        if (!gun || gun->Destroyed) continue;
        DayNightChange();
        if ((!gun->CrewGunner && !gun->CrewArtillerist) || gun->PlayerOperating || gun->PlayerMoving) continue;
        const ArtilleryManager* marks = ArtilleryManager::Instance;
        const int f = gun->Faction;
        // The test of marks comes first because MarkFire uses the manager without checking it. A
        // faction other than 1 or 2 takes this path whenever the manager exists.
        const bool onMark = marks && (marks->PlayerMarkPosActive || (f == 1 && marks->MarkPosActiveFIN) ||
                                      (f == 2 && marks->MarkPosActiveRUS) || (f != 1 && f != 2));
        if (onMark) MarkFire(*gun);
        else DetectTargets();
    }
}

void Gun42PounderAI::MarkFire(Gun42PounderControl& gun) {
    const ArtilleryManager& marks = *ArtilleryManager::Instance;
    Object* marker = TargetMarkPos.Get();
    if (!marker) return;
    const bool sovietPlayer = PlayerOnSovietSide();
    const bool opposed = (gun.Faction == 1 && sovietPlayer) || (gun.Faction == 2 && !sovietPlayer);
    Vector3 at = gun.Faction == 1 ? marks.MarkPosFIN : marks.MarkPosRUS;
    // The player's own mark overrides the side's mark for guns on his side; a gun opposed to him
    // keeps to its side's.
    if (marks.PlayerMarkPosActive && !opposed) at = marks.PlayerMarkPos;
    marker->GetTransform().SetPosition(at);
    Targets.clear();
    Targets.emplace_back(marker);
    TargetMain = marker;
    TargetDistance = DistanceTo(*marker);
    gun.Opmode = 1;
    gun.Aim();
    marker->GetTransform().SetPosition(at);   // the marker rides on the gun that just turned
    AdjustBarrelElevation();
    Invoke("FireCannon", LayTime);
}

Routine Gun42PounderAI::PlayerReloadTimer() {
    co_await Wait(Random::Range(10.f, 12.f));
    // Looked up after the wait, since the gun may have been lost in those seconds; a destroyed one
    // gets neither the reload nor the button.
    Gun42PounderControl* gun = FromGun42PounderControl.Get();
    if (!gun || gun->Destroyed) co_return;
    gun->PlayerReloaded = true;
    if (GameMainUI::Instance) Show(GameMainUI::Instance->FireCannonButton, true);
}

void Gun42PounderAI::DayNightChange() {
    if (const DayNightCycle* sky = DayNightCycle::Instance) NightDetection = sky->Night;
}

void Gun42PounderAI::DetectTargets() {
    Show(Detection, true);
    Invoke("DisableDetection", SenseTime);
    // Both calls wait out the same sensing time, so contacts made during the pulse are in the list
    // before it is judged.
    Invoke("TargetAnalysisLogic", SenseTime);
}

void Gun42PounderAI::DisableDetection() { Show(Detection, false); }

void Gun42PounderAI::TargetAnalysisLogic() {
    // With no contacts TargetAnalysis would skip its loop and go on with the TargetMain of an
    // earlier pass at the placeholder distance of 1000, so an empty list stops here.
    if (!Targets.empty()) TargetAnalysis();
}

bool Gun42PounderAI::LivingPerson(const Object& o) const {
    const SoldierMotor* person = o.GetComponent<SoldierMotor>();
    return person && !person->Dead;
}

// Judged on the target itself, never on a kind met earlier in the pass: the player, a living
// person (even one beyond reach), a gun or a ship.
bool Gun42PounderAI::Worth(const Object& target) const {
    return target.Tag == "Player" || LivingPerson(target) || target.GetComponent<CannonControl>() ||
           target.GetComponent<Gun42PounderControl>() || target.GetComponent<IroncladControl>();
}

float Gun42PounderAI::DistanceTo(const Object& o) const {
    return glm::length(o.GetTransform().Position() - GetTransform().Position());
}

// The nearest contact wins, but at each new nearest there is an even chance of taking some other
// one instead; people beyond reach are dropped from the list after this pass.
void Gun42PounderAI::TargetAnalysis() {
    TargetDistance = NoDistance;
    TargetsToRemove.clear();
    const int count = static_cast<int>(Targets.size());
    for (const ObjectRef& entry : Targets) {
        // These two follow the entry in hand, so after the loop they belong to the last one
        // examined and not necessarily to TargetMain.
        TargetCannonControl = nullptr;
        TargetGun42PounderControl = nullptr;
        Object* o = entry.Get();
        bool reject = false;
        if (!o) {
            distance = NoDistance;
            reject = true;
        } else if (LivingPerson(*o) || o->Tag == "Player") {
            distance = DistanceTo(*o);
            // Reach limits just people and the player; guns and ships stay listed at any distance.
            // Being rejected does not bar a person from being chosen in this pass.
            reject = distance > FireRangeEffectiveMax;
        } else if (auto* field = o->GetComponent<CannonControl>()) {
            distance = DistanceTo(*o);
            TargetCannonControl = field;
        } else if (auto* heavy = o->GetComponent<Gun42PounderControl>()) {
            distance = DistanceTo(*o);
            TargetGun42PounderControl = heavy;
        } else if (auto* ship = o->GetComponent<IroncladControl>()) {
            distance = DistanceTo(*o);
            TargetIroncladControl = ship;
        } else {
            distance = NoDistance;
            reject = true;
        }
        if (reject) TargetsToRemove.push_back(entry);
        if (distance >= TargetDistance) continue;
        TargetDistance = distance;
        TargetMain = entry;
        // A swap also replaces the distance that later entries must beat. With contacts at 300,
        // 500 and 400 m, a swap from the first to the second sets 500; the third then counts as
        // nearer and draws again.
        if (Random::Value() < 0.5f) {
            TargetMain = Targets[static_cast<std::size_t>(Random::Range(0, count - 1))];
            if (TargetMain) TargetDistance = DistanceTo(*TargetMain);
        }
    }
    // Removal waits until the loop is over, because erasing from the vector while walking it would
    // invalidate the iteration.
    for (const ObjectRef& gone : TargetsToRemove)
        if (auto it = std::find(Targets.begin(), Targets.end(), gone); it != Targets.end()) Targets.erase(it);

    Object* target = TargetMain.Get();
    if (!target) return;
    if (!Worth(*target)) {
        TargetMain = nullptr;
        return;
    }
    if (TargetDistance <= TooClose) return;
    // AttackTarget only schedules the shot, so turning the gun afterwards still comes before it.
    AttackTarget();
    if (Gun42PounderControl* gun = FromGun42PounderControl.Get()) gun->Aim();
}

void Gun42PounderAI::AttackTarget() {
    Object* target = TargetMain.Get();
    Gun42PounderControl* gun = FromGun42PounderControl.Get();
    if (target && gun && Worth(*target)) {
        gun->Opmode = 1;
        AdjustBarrelElevation();
        Invoke("FireCannon", LayTime);
        return;
    }
    // Reached when the gun is missing, or the target is gone or not worth a shot: it leaves the
    // list and the rest are judged again after a second.
    if (auto it = std::find(Targets.begin(), Targets.end(), TargetMain); it != Targets.end()) Targets.erase(it);
    Invoke("TargetAnalysis", LayTime);
}

// Elevation by distance (about 1.35 degrees for each 100 m short of 200 m) and by height, with a
// little scatter in elevation and heading.
void Gun42PounderAI::AdjustBarrelElevation() {
    const Gun42PounderControl* gun = FromGun42PounderControl.Get();
    const Object* target = TargetMain.Get();
    if (!gun || !target) return;
    HeightDif = gun->GetTransform().Position().y - target->GetTransform().Position().y;
    const float r = Random::Range(0.012f, 0.015f);
    const float f = HeightDif >= 0.f ? 0.1f : 0.2f;
    // A target 400 m off gives -2.4 to -3 degrees; standing 10 m above it adds 1, standing 10 m
    // below it takes off 2, since the height factor doubles.
    BarrelElevation = (200.f - TargetDistance) * r + HeightDif * f;
    if (!gun->BarrelObject) return;
    const float a = Random::Range(-2.5f, 2.5f), b = Random::Range(-2.5f, 2.5f);
    // The scatter, up to 2.5 degrees each way, goes to the barrel alone; BarrelElevation keeps the
    // computed value.
    gun->BarrelObject->GetTransform().SetLocalEulerAngles({BarrelElevation + a, b, 0.f});
}

void Gun42PounderAI::FireCannon() {
    Gun42PounderControl* gun = FromGun42PounderControl.Get();
    if (!gun) return;
    if (AudioSource* source = CannonAudioSource.Get(); source && SoundClips::Instance && SoundClips::Instance->CannonFire)
        source->PlayOneShot(SoundClips::Instance->CannonFire);
    gun->FireShot(AIFuse);
}

void Gun42PounderAI::Describe(TypeInfo<Gun42PounderAI>& t) {
    using A = Gun42PounderAI;
    t.Field("FromGun42PounderControl", &A::FromGun42PounderControl)
        .Field("Detection", &A::Detection)
        .Field("DetectCol", &A::DetectCol)
        .Field("TargetMain", &A::TargetMain)
        .Field("Targets", &A::Targets)
        .Field("TargetsToRemove", &A::TargetsToRemove)
        .Field("TargetCannonControl", &A::TargetCannonControl)
        .Field("TargetGun42PounderControl", &A::TargetGun42PounderControl)
        .Field("TargetIroncladControl", &A::TargetIroncladControl)
        .Field("FireRangeEffectiveMax", &A::FireRangeEffectiveMax)
        .Field("FireRangeDefault", &A::FireRangeDefault)
        .Field("TargetDistance", &A::TargetDistance)
        .Field("distance", &A::distance)
        .Field("NightDetection", &A::NightDetection)
        .Field("BarrelElevation", &A::BarrelElevation)
        .Field("HeightDif", &A::HeightDif)
        .Field("CannonAudioSource", &A::CannonAudioSource)
        .Field("FixedFrameCount", &A::FixedFrameCount)
        .Field("TargetMarkPos", &A::TargetMarkPos);
    // Invoke and the routine calls name these functions by string, so each name here must match
    // the ones used above.
    t.Method("DayNightChange", &A::DayNightChange)
        .Method("DetectTargets", &A::DetectTargets)
        .Method("DisableDetection", &A::DisableDetection)
        .Method("TargetAnalysisLogic", &A::TargetAnalysisLogic)
        .Method("TargetAnalysis", &A::TargetAnalysis)
        .Method("AttackTarget", &A::AttackTarget)
        .Method("StopAttack", &A::StopAttack)
        .Method("AdjustBarrelElevation", &A::AdjustBarrelElevation)
        .Method("FireCannon", &A::FireCannon)
        .Method("FireRangeByHeightSet", &A::FireRangeByHeightSet);
    t.Routine("MainTimer", &A::MainTimer).Routine("PlayerReloadTimer", &A::PlayerReloadTimer);
}

REGISTER_COMPONENT(Gun42PounderAI);
