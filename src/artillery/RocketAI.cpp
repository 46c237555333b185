/*
 * Runs a battery's crew as a chain of timed steps. MainTimer opens the sensor through
 * DetectTargets, and a moment later TargetAnalysis picks from Targets, weeds the list and hands
 * the choice to AttackTarget, which tilts the rail and books FireCannon. The picked target travels
 * in TargetMain and its range in TargetDistance, which the picking methods set and the later steps
 * read. RocketControl does the turning and launching and reads TargetMain back from here. A
 * separate count of physics steps also pulses the sensor, whether or not a crew is present.
 */
#include "artillery/RocketAI.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameMainUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "squad/CavalryMotor.h"
#include "world/DayNightCycle.h"

namespace {

constexpr int StepsPerPulse = 420;
constexpr float SenseTime = 0.033f;            // seconds the sensor stays on after a timer's pulse
constexpr float LayTime = 1.f;                 // seconds from laying to the shot
constexpr float NoDistance = 1000.f;
constexpr float TooClose = 5.f;                // metres: nearer targets are not attacked
constexpr float Fuse = 12.f;
constexpr float ReloadTime = 4.f;              // until the resting rocket shows again

bool Living(const SoldierMotor* s) { return s && !s->Dead; }
bool Living(const CavalryMotor* c) { return c && !c->Dead; }

} // namespace

void RocketAI::OnStart() {
    // A random starting count spreads the pulses of batteries that start together over different
    // physics steps.
    FixedFrameCount = Random::RangeInclusive(0, StepsPerPulse);
    StartRoutine("MainTimer");
}

void RocketAI::OnPhysicsStep() {
    // After a reset to 0 the count reaches 420 on the 420th step, so the sensor comes on once in
    // 420 steps.
    if (++FixedFrameCount > StepsPerPulse - 1) {
        Show(Detection, true);
        FixedFrameCount = 0;
    } else if (Shown(Detection)) {
        Show(Detection, false);
    }
}

Routine RocketAI::MainTimer() {
    for (;;) {
        // The wait stands first in the loop so that the continue below still pauses; without it a
        // destroyed battery would spin here for good.
        co_await Wait(Random::Range(14.f, 16.f));
        const RocketControl* battery = FromRocketControl.Get();
        if (!battery || battery->Destroyed) continue;
        DayNightChange();
        if ((battery->CrewGunner || battery->CrewArtillerist) && !battery->PlayerOperating && !battery->PlayerMoving) DetectTargets();
    }
}

Routine RocketAI::PlayerReloadTimer() {
    co_await Wait(Random::Range(8.f, 10.f));
    // The battery is looked up after the wait, since it may have been destroyed in those seconds,
    // and then the button stays hidden.
    RocketControl* battery = FromRocketControl.Get();
    if (!battery || battery->Destroyed) co_return;
    battery->PlayerReloaded = true;
    if (GameMainUI::Instance) Show(GameMainUI::Instance->FireRocketButton, true);
}

void RocketAI::DayNightChange() {
    if (const DayNightCycle* sky = DayNightCycle::Instance) NightDetection = sky->Night;
}

void RocketAI::DetectTargets() {
    Show(Detection, true);
    Invoke("DisableDetection", SenseTime);
    // The analysis comes after the pulse, not with it, to give the sensor time to put its contacts
    // into Targets.
    Invoke("TargetAnalysisLogic", SenseTime);
}

void RocketAI::DisableDetection() { Show(Detection, false); }

void RocketAI::TargetAnalysisLogic() {
    if (!Targets.empty()) TargetAnalysis();
}

float RocketAI::DistanceTo(const Object& o) const {
    return glm::length(o.GetTransform().Position() - GetTransform().Position());
}

// Judged on the target itself, never on a person or rider examined earlier: the player, a living
// person or rider, or a gun.
bool RocketAI::Worth(const Object& target) const {
    return target.Tag == "Player" || Living(target.GetComponent<SoldierMotor>()) || Living(target.GetComponent<CavalryMotor>()) ||
           target.GetComponent<CannonControl>() || target.GetComponent<Gun42PounderControl>();
}

// Any entry but the last, or the only one; the dead too are noted.
void RocketAI::RandomPick() {
    // With four entries the draw is 0 to 2; with one, 1 - 2 gives -1, which max lifts to 0. The
    // size becomes an int before the subtraction, as an unsigned 1 - 2 would wrap to a huge
    // number. The list must not be empty, which TargetAnalysis checks.
    const int last = std::max(0, static_cast<int>(Targets.size()) - 2);
    TargetMain = Targets[static_cast<std::size_t>(Random::RangeInclusive(0, last))];
    const Object* o = TargetMain.Get();
    if (!o) return;
    TargetDistance = DistanceTo(*o);
    if (TargetDistance > MaxTargetDistance) TargetsToRemove.push_back(TargetMain);
    if (auto* person = o->GetComponent<SoldierMotor>()) TargetSoldierMotor = person;
    else if (auto* rider = o->GetComponent<CavalryMotor>()) TargetCavalryMotor = rider;
    else if (auto* field = o->GetComponent<CannonControl>()) TargetCannonControl = field;
    else if (auto* heavy = o->GetComponent<Gun42PounderControl>()) TargetGun42PounderControl = heavy;
}

// Ships and the dead are sensed but never classified: they leave the list here.
void RocketAI::NearestPick() {
    for (const ObjectRef& entry : Targets) {
        // Both gun references start empty for each entry, so after the loop they tell of the last
        // entry examined, not of the winner. TargetAnalysis therefore judges TargetMain afresh
        // through Worth.
        TargetCannonControl = nullptr;
        TargetGun42PounderControl = nullptr;
        const Object* o = entry.Get();
        bool classified = true;
        if (!o) {
            classified = false;
        } else if (auto* person = o->GetComponent<SoldierMotor>(); Living(person)) {
            TargetSoldierMotor = person;
        } else if (auto* rider = o->GetComponent<CavalryMotor>(); Living(rider)) {
            TargetCavalryMotor = rider;
        } else if (auto* field = o->GetComponent<CannonControl>()) {
            TargetCannonControl = field;
        } else if (auto* heavy = o->GetComponent<Gun42PounderControl>()) {
            TargetGun42PounderControl = heavy;
        } else {
            classified = false;
        }
        // An unclassified entry counts as 1000 m away, and as TargetDistance starts at 1000 and
        // the test below is strict, it can't win. Of two equally near targets the earlier one
        // stays.
        distance = classified ? DistanceTo(*o) : NoDistance;
        // Rejects are noted and erased later by TargetAnalysis, because erasing from Targets
        // inside this loop would invalidate its iterator.
        if (!classified || distance > MaxTargetDistance) TargetsToRemove.push_back(entry);
        if (distance < TargetDistance) {
            TargetDistance = distance;
            TargetMain = entry;
        }
    }
}

void RocketAI::TargetAnalysis() {
    TargetDistance = NoDistance;
    TargetsToRemove.clear();
    // AttackTarget can book this method directly, past the check in TargetAnalysisLogic, so the
    // empty list is tested here as well.
    if (Targets.empty()) return;
    if (Random::Value() < 0.5f) RandomPick();
    else NearestPick();
    // Each noted entry takes out its first match in Targets; one that is no longer there is passed
    // over.
    for (const ObjectRef& gone : TargetsToRemove)
        if (auto it = std::find(Targets.begin(), Targets.end(), gone); it != Targets.end()) Targets.erase(it);

    const Object* target = TargetMain.Get();
    if (!target) return;
    // RandomPick does not ask whether its person or rider lives, so a dead one is dropped here and
    // the crew waits for its next round.
    if (!Worth(*target)) {
        TargetMain = nullptr;
        return;
    }
    // Exactly 5 m is still too close.
    if (TargetDistance <= TooClose) return;
    AttackTarget();
    // Aim comes after AttackTarget, which sets Opmode to 1; with any other mode Aim returns
    // without turning the battery.
    if (RocketControl* battery = FromRocketControl.Get()) battery->Aim();
}

void RocketAI::AttackTarget() {
    const Object* target = TargetMain.Get();
    RocketControl* battery = FromRocketControl.Get();
    if (target && battery && Worth(*target)) {
        battery->Opmode = 1;
        AdjustBarrelElevation();
        Invoke("FireCannon", LayTime);
        return;
    }
    // TargetAnalysis has just judged the target, so coming from there this part is reached when
    // the battery reference is empty. The target leaves the list and the choice is made again a
    // second later.
    if (auto it = std::find(Targets.begin(), Targets.end(), TargetMain); it != Targets.end()) Targets.erase(it);
    Invoke("TargetAnalysis", LayTime);
}

// Whatever the distance: a random tilt of the rail, with a little scatter in heading.
void RocketAI::AdjustBarrelElevation() {
    // BarrelElevation keeps the draw without the scatter: a draw of 4 with a at -0.5 lays the rail
    // at 3.5. The sum stays within 11 degrees of level, inside the 15 degree stops of the player's
    // laying.
    BarrelElevation = Random::Range(-10.f, 10.f);
    const RocketControl* battery = FromRocketControl.Get();
    if (!battery || !battery->BarrelObject) return;
    const float a = Random::Range(-1.f, 1.f), b = Random::Range(-1.f, 1.f);
    battery->BarrelObject->GetTransform().SetLocalEulerAngles({BarrelElevation + a, b, 0.f});
}

void RocketAI::FireCannon() {
    RocketControl* battery = FromRocketControl.Get();
    if (!battery) return;
    battery->FireShot(Fuse);
    // Four seconds is less than MainTimer's shortest wait of 14, so the resting rocket shows again
    // before the crew's next round.
    Invoke("RocketPassiveShow", ReloadTime);
}

// The crew's reload, as the player's: the resting rocket is back on the rail.
void RocketAI::RocketPassiveShow() {
    const RocketControl* battery = FromRocketControl.Get();
    if (battery && !battery->Destroyed) Show(battery->RocketPassive, true);
}

void RocketAI::Describe(TypeInfo<RocketAI>& t) {
    using A = RocketAI;
    t.Field("FromRocketControl", &A::FromRocketControl)
        .Field("Detection", &A::Detection)
        .Field("DetectCol", &A::DetectCol)
        .Field("TargetMain", &A::TargetMain)
        .Field("Targets", &A::Targets)
        .Field("TargetsToRemove", &A::TargetsToRemove)
        .Field("TargetSoldierMotor", &A::TargetSoldierMotor)
        .Field("TargetCavalryMotor", &A::TargetCavalryMotor)
        .Field("TargetCannonControl", &A::TargetCannonControl)
        .Field("TargetGun42PounderControl", &A::TargetGun42PounderControl)
        .Field("MaxTargetDistance", &A::MaxTargetDistance)
        .Field("TargetDistance", &A::TargetDistance)
        .Field("distance", &A::distance)
        .Field("NightDetection", &A::NightDetection)
        .Field("BarrelElevation", &A::BarrelElevation)
        .Field("HeightDif", &A::HeightDif)
        .Field("FixedFrameCount", &A::FixedFrameCount);
    // Invoke and StartRoutine name their methods by string, so a method renamed here must be
    // renamed in those calls too.
    t.Method("DayNightChange", &A::DayNightChange)
        .Method("DetectTargets", &A::DetectTargets)
        .Method("DisableDetection", &A::DisableDetection)
        .Method("TargetAnalysisLogic", &A::TargetAnalysisLogic)
        .Method("TargetAnalysis", &A::TargetAnalysis)
        .Method("AttackTarget", &A::AttackTarget)
        .Method("StopAttack", &A::StopAttack)
        .Method("AdjustBarrelElevation", &A::AdjustBarrelElevation)
        .Method("FireCannon", &A::FireCannon)
        .Method("RocketPassiveShow", &A::RocketPassiveShow);
    t.Routine("MainTimer", &A::MainTimer).Routine("PlayerReloadTimer", &A::PlayerReloadTimer);
}

REGISTER_COMPONENT(RocketAI);
