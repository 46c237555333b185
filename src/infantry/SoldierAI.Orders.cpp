// The brain's orders: the march on its side's objective, gun crews, formations, the campfire, a
// civilian turning rebel, and falling asleep while the player is far.
#include <cmath>

#include "camp/BuildManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"

namespace {

constexpr float ObjectiveReachSqr = 1000.f * 1000.f;   // farther objectives are not marched on
constexpr float MarchFromSqr = 100.f * 100.f;          // nearer the waypoint he stays put

// A musician's sensor stands in for the soldier's he lacks.
Object* OwnSensor(const SoldierAI& brain) {
    return brain.SoldierDetect ? brain.SoldierDetect.Get() : brain.MusicianDetect.Get();
}

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

template <typename Planner> Planner* PlannerOf(const SoldierMotor& body, const std::vector<ObjectRef>& targets) {
    const WarManager* war = WarManager::Instance;
    if (!targets.empty() || !war || body.Sector != war->ActiveSector) return nullptr;
    return Planner::Instance;
}

} // namespace

// --- the march on the objective ------------------------------------------------------------------

void SoldierAI::StrategicObjectiveCheck() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || Defender || body->Opmode != 0) return;
    ObjectRef objective;
    bool inRetreat = false;
    if (Faction == 2) {
        // A Soviet soldier marches even while set to defend.
        auto* planner = PlannerOf<UnionStrategyManager>(*body, Targets);
        if (!planner) return;
        objective = planner->ObjectivePrimary, inRetreat = planner->InRetreat;
    } else if (Faction == 1) {
        auto* planner = body->Defending ? nullptr : PlannerOf<ConfederacyStrategyManager>(*body, Targets);
        if (!planner) return;
        objective = planner->ObjectivePrimary, inRetreat = planner->InRetreat;
    } else {
        return;
    }

    const Vector3 own = GetTransform().Position();
    if (const Object* target = objective.Get()) {
        const Vector3 at = target->GetTransform().Position();
        if (SquaredDistance(at, own) > ObjectiveReachSqr) return;
        const float a = static_cast<float>(Random::Range(-20, 20));
        const float b = static_cast<float>(Random::Range(-20, 20));
        Waypoint = at + Vector3(a, 0.f, b);
        DistanceToObjectiveSqr = SquaredDistance(Vector3(Waypoint.x, own.y, Waypoint.z), own);
        if (DistanceToObjectiveSqr <= MarchFromSqr) return;
        body->Opmode3();
        if (Animator* animator = body->HumanAnimator.Get()) {
            animator->SetBool("AimCrouching", false);
            animator->SetBool("Aim", false);
        }
        body->Aiming = false;
    } else if (inRetreat) {
        Waypoint = RetreatPostion;
    }
}

// --- gun crews, formations, campfires ------------------------------------------------------------

void SoldierAI::ArtilleristOperate() {
    SoldierMotor* body = FromSoldierMotor.Get();
    const Object* post = CannonCrewPos.Get();
    if (!body || !post) return;
    body->Artillerist = true;
    Waypoint = post->GetTransform().Position();
    body->Opmode4();
}

void SoldierAI::MoveToFormtion(Object* Formation) {
    SoldierMotor* body = FromSoldierMotor.Get();
    FormationStats* stats = Formation ? Formation->GetComponent<FormationStats>() : nullptr;
    FormationMotor* motor = Formation ? Formation->GetComponent<FormationMotor>() : nullptr;
    if (!body || !stats || !motor) return;
    if (stats->Soldiers.size() >= FormationStats::MaxSoldiers) return;   // full
    const std::size_t slot = stats->Soldiers.size();                      // member n stands at slot n - 1
    Object* place = slot < motor->UnitPositions.size() ? motor->UnitPositions[slot].Get() : nullptr;
    if (!place) return;                                                   // a formation without that slot takes nobody
    const bool wasFree = !body->InFormation;

    stats->Soldiers.emplace_back(&GetObject());
    Transform& own = GetTransform();
    own.SetParent(place, false);
    own.SetLocalPosition(Vector3(0.f));
    own.SetRotation(Formation->GetTransform().Rotation());
    body->InFormation = true;
    body->Opmode0();
    // The newest formation is the one its caller passes.
    const FormationManager* formations = FormationManager::Instance;
    const Object* newest = formations && !formations->Formations.empty() ? formations->Formations.back().Get() : nullptr;
    body->FromFormationMotor = newest ? newest->GetComponent<FormationMotor>() : motor;
    // The formation carries him: no drag of his own, and he keeps it to walk with again.
    if (Rigidbody* rb = body->HumanRigidBody.Get()) {
        if (wasFree) dragOutOfFormation = rb->Drag;
        rb->Drag = 0.f;
    }
    Show(OwnSensor(*this), false);
}

void SoldierAI::LeaveFormation() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body || !body->InFormation) return;
    body->InFormation = false;
    GetTransform().SetParent(nullptr, true);
    // Without his drag his steering push has nothing to hold it and he would slide on for ever.
    if (Rigidbody* rb = body->HumanRigidBody.Get()) rb->Drag = dragOutOfFormation;
    Show(OwnSensor(*this), true);
}

void SoldierAI::BuildCampFire() {
    const BuildManager* build = BuildManager::Instance;
    if (!build || !build->CampFire) return;
    Campfire = Instantiate(build->CampFire, GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
}

// --- turning rebel -------------------------------------------------------------------------------

Routine SoldierAI::TurnRebelTimer() {
    for (;;) {
        co_await Wait(30.f);
        if (Random::Value() > 0.99f) TurnRebel();
    }
}

// The lower the nation's loyalty, the likelier a civilian takes up arms; women and men at night
// more readily than men by day. Soldiers never turn.
void SoldierAI::TurnRebel() {
    SoldierMotor* body = FromSoldierMotor.Get();
    const NationManager* nation = NationManager::Instance;
    // Once turned he is gone at the end of the frame; a second copy of the timer due in the same
    // frame must not raise a second rebel.
    if (!body || body->Dead || Rebel || !nation) return;
    const float loyalty = nation->NationalRegimeLoyalty;
    const float v = Random::Value();
    const CivilianManager* civilians = CivilianManager::Instance;
    const TemplateRef* replacement = nullptr;
    if (body->Female) {
        if (loyalty < v - 0.25f && civilians) replacement = &civilians->CivilianFemaleBlackRebel;
    } else if (body->Civilian) {
        const bool night = TimeManager::Instance && TimeManager::Instance->Night;
        if (night && loyalty < v - 0.25f) {
            if (Random::Value() < 0.6f) replacement = civilians ? &civilians->RebelT1 : nullptr;
            else replacement = RebelManager::Instance ? &RebelManager::Instance->RebelSoldierRPG7 : nullptr;
        } else if (!night && loyalty < v - 0.4f && civilians) {
            replacement = &civilians->RebelT1;
        }
    }
    if (!replacement || !*replacement) return;
    const Transform& own = GetTransform();
    Rebel = Instantiate(*replacement, own.Position(), own.Rotation());
    body->LeaveAllLists();                     // he leaves no count behind him
    Destroy(&GetObject());
}

// --- falling asleep ------------------------------------------------------------------------------

Routine SoldierAI::UnitCTRLTimer() {
    for (;;) {
        co_await Wait(UnitCTRLTimerTime);
        DisableByPlayerRange();
    }
}

void SoldierAI::DisableByPlayerRange() {
    const SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    if (!ctrl || ctrl->Disabled) return;
    const float range = ctrl->SeenByACamera() ? DisableRangeVisible : DisableRange;
    if (SquaredDistance(GetTransform().Position(), PlayerMotor::PlayerPos) <= range * range) return;
    DisableSoldierImplement();

    // Their managers clear away sleepers that have been about a while.
    SoldierMotor* body = FromSoldierMotor.Get();
    std::vector<Ref<SoldierMotor>>* sleepers = nullptr;
    if (Faction == 1 && RebelStrategyManager::Instance) sleepers = &RebelStrategyManager::Instance->RebelsDeployedDisabled;
    else if (Faction == 13 && RoyalistManager::Instance) sleepers = &RoyalistManager::Instance->SoldiersDeployedDisabled;
    if (!sleepers || !body) return;
    for (const Ref<SoldierMotor>& s : *sleepers)
        if (s.Get() == body) return;
    sleepers->emplace_back(body);
}

void SoldierAI::DisableSoldierImplement() {
    SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!ctrl || ctrl->Disabled || !body) return;
    if (CivilianManager* civilians = CivilianManager::Instance; civilians && body->Civilian) {
        if (--civilians->CiviliansDeployed < 0) {
            civilians->CiviliansDeployed = 0;
            Log::Write("Civ count fail: <0");
        }
    }
    StopAllRoutines();
    body->StopAllRoutines();
    ctrl->Disabled = true;
    ctrl->StartRoutine("MainTimer");

    body->SetEnabled(false);
    if (Animator* animator = body->HumanAnimator.Get()) animator->SetEnabled(false);
    if (Rigidbody* rb = body->HumanRigidBody.Get()) {
        rb->UseGravity = false;
        rb->Sleep();
    }
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    Show(body->Musician ? MusicianDetect : SoldierDetect, false);
    for (const Ref<AudioSource>* source : {&body->MainAudioSource, &body->MusketAudioSource, &body->FootStepsSource})
        if (AudioSource* s = source->Get()) s->SetEnabled(false);
    Show(body->Armature, false);
    Show(body->SoldierMesh, false);
    if (MeshRenderer* farMesh = body->SoldierLOD1MeshRend.Get()) farMesh->SetEnabled(false);

    CancelInvoke("StartMainTimer");
    SetEnabled(false);
}
