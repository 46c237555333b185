// The officer brain's timer, its orders (the march on the objective, the cavalry call, the crew
// post, a formation) and falling asleep while the player is far. The fight is OfficerAI.Fight.cpp.
#include "squad/OfficerAI.h"
#include "squad/OfficerAT.h"

#include "front/ConfederacyStrategyManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "infantry/TargetList.Describe.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"

namespace {

constexpr float ObjectiveReachSqr = 1000.f * 1000.f;   // farther objectives are not marched on
constexpr float MarchFromSqr = 100.f * 100.f;          // nearer the waypoint he stays put
constexpr std::size_t CavalryCallTargets = 7;          // more enemies than this in sight call the riders

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

Vector3 PlayerBody() {
    return PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : PlayerMotor::PlayerPos;
}

// The planner's fields an officer reads and writes, of his own side.
struct Planner {
    // Both pointers lead into the planner singleton, so writing through them changes its orders,
    // while InRetreat is a copy made at the call. They stay null when the side has no planner, and
    // callers test for that before use.
    ObjectRef* ObjectivePrimary = nullptr;
    ObjectRef* ObjectiveSecondary = nullptr;
    bool InRetreat = false;
};

Planner PlannerOf(int faction) {
    if (faction == 2 && UnionStrategyManager::Instance) {
        UnionStrategyManager& p = *UnionStrategyManager::Instance;
        return {&p.ObjectivePrimary, &p.ObjectiveSecondary, p.InRetreat};
    }
    if (faction == 1 && ConfederacyStrategyManager::Instance) {
        ConfederacyStrategyManager& p = *ConfederacyStrategyManager::Instance;
        return {&p.ObjectivePrimary, &p.ObjectiveSecondary, p.InRetreat};
    }
    return {};
}

} // namespace

// --- switching on --------------------------------------------------------------------------------

void OfficerAI::OnEnable() {
    // Cleared first, so that switching him on again cannot leave two main timers running side by
    // side.
    StopAllRoutines();
    RetreatPostion = GetTransform().Position();
    Invoke("StartMainTimer", Random::Range(0.f, 0.5f));
    // A random starting count spreads the sensor pulses of officers enabled together: with a
    // period of 150, a draw of 149 pulses on the next step and a draw of 0 after 150 steps. The
    // longer period for the guns is set only after this draw.
    FixedFrameCount = Random::RangeInclusive(0, FramesBeforeTargetDetect);
    Invoke("DisableByPlayerRange", 0.1f);
    if (AtTheGuns()) FramesBeforeTargetDetect = 300;
    // Drawn once: a redraw at every wake-up would make nearly every officer a defender in time.
    if (!defenderDrawn) {
        defenderDrawn = true;
        if (Random::Value() < (Faction == 1 ? 0.2f : 0.15f)) Defender = true;
    }
}

// Runs up to half a second after OnEnable, when he may already have been put to rest; the timer
// must not start on a resting officer.
void OfficerAI::StartMainTimer() {
    const SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    if (!ctrl || ctrl->Disabled || !IsActiveAndEnabled()) return;
    StartRoutine("MainTimer");
}

bool OfficerAI::AtTheGuns() const {
    const SoldierMotor* body = FromSoldierMotor.Get();
    return body && (body->Artillerist || body->ArtilleryOfficer);
}

// Live for one physics step in FramesBeforeTargetDetect: contacts arrive only in that step. A gun
// crewman at his post looks no more, but for an artillery officer.
void OfficerAI::OnPhysicsStep() {
    const SoldierMotor* body = FromSoldierMotor.Get();
    Object* sensor = SoldierDetect.Get();
    // At his post the first test fails before the count is raised, so the count stands still and a
    // sensor left on is switched off. Otherwise, with a period of 150, the step that reaches 150
    // resets the count and switches the sensor on, and the next one finds 1 and switches it off.
    // In a formation the count runs on but the sensor is not raised.
    const bool atPost = body && body->Opmode == 4 && !body->ArtilleryOfficer;
    if (!atPost && ++FixedFrameCount >= FramesBeforeTargetDetect) {
        FixedFrameCount = 0;
        if (sensor && !(body && body->InFormation)) sensor->SetActive(true);
    } else if (sensor && sensor->ActiveSelf()) {
        sensor->SetActive(false);
    }
}

// --- the main timer ------------------------------------------------------------------------------

Routine OfficerAI::MainTimer() {
    // Each pass keeps one order: rest check, orders, retreat point, fight. A member of a formation
    // is given no orders of his own here but still goes on to the fight.
    for (;;) {
        co_await Wait(Random::Range(2.f, 4.f));
        DisableByPlayerRange();
        SoldierMotor* body = FromSoldierMotor.Get();
        if (!body) continue;
        if (!body->InFormation) {
            if (AtTheGuns()) {
                ArtilleristOperate();
            } else {
                StrategicObjectiveCheck();
                CavalryCallCheck();
            }
        }
        // Taken after the orders, so the pass that puts him in state 3 no longer overwrites it,
        // and the point stays where he stood one pass before the march.
        if (body->Opmode != 3) RetreatPostion = GetTransform().Position();
        // In state 4 only an artillery officer goes on to the fight; for any other crewman the
        // pass ends here.
        const bool fights = body->Opmode == 4 ? body->ArtilleryOfficer : !body->Dead;
        if (!fights) continue;
        if (Targets.empty()) StopAttack();
        else TargetAnalysis();
    }
}

// --- falling asleep ------------------------------------------------------------------------------

void OfficerAI::DisableByPlayerRange() {
    const SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    if (!ctrl || ctrl->Disabled) return;
    // The ranges are in metres and are squared for the comparison: 150 becomes 22500. A range left
    // at 0 puts him to rest at any distance from the player.
    const float range = ctrl->SeenByACamera() ? DisableRangeVisible : DisableRange;
    if (SquaredDistance(GetTransform().Position(), PlayerBody()) > range * range) DisableSoldierImplement();
}

// Stops his own routines and the body's, then leaves the SoldierCTRL with its timer started;
// nothing in this method wakes him. The Disabled flag makes a second call do nothing, and without
// a SoldierCTRL he is not put to rest at all.
void OfficerAI::DisableSoldierImplement() {
    SoldierCTRL* ctrl = FromSoldierCTRL.Get();
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!ctrl || ctrl->Disabled) return;
    StopAllRoutines();
    if (body) body->StopAllRoutines();
    ctrl->Disabled = true;
    ctrl->StartRoutine("MainTimer");
    if (body) {
        body->SetEnabled(false);
        if (Animator* animator = body->HumanAnimator.Get()) animator->SetEnabled(false);
        if (Rigidbody* rb = body->HumanRigidBody.Get()) {
            // The capsule is switched off below, and a body without its collider would sink
            // through the ground if gravity still pulled at it.
            rb->UseGravity = false;
            rb->Sleep();
        }
    }
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    Show(SoldierDetect, false);
    CancelInvoke("StartMainTimer");
    SetEnabled(false);
}

// --- orders --------------------------------------------------------------------------------------

void OfficerAI::StrategicObjectiveCheck() {
    SoldierMotor* body = FromSoldierMotor.Get();
    // The reasons to stay put come first: a defender, a high rank or commanding officer, or a
    // sector other than the active one. On these returns the old Waypoint and state stand.
    if (!body || Defender || body->HighRankOfficer || body->commandingOfficer) return;
    const WarManager* war = WarManager::Instance;
    if (!war || body->Sector != war->ActiveSector) return;
    if (Faction == 1 && !body->Defending) return;    // side 1 goes forward only when set to defend
    if (Faction != 1 && Faction != 2) return;
    const Planner planner = PlannerOf(Faction);
    if (!planner.ObjectivePrimary) return;

    const Vector3 own = GetTransform().Position();
    if (const Object* objective = planner.ObjectivePrimary->Get()) {
        const Vector3 at = objective->GetTransform().Position();
        if (SquaredDistance(at, own) > ObjectiveReachSqr) return;
        const StrongpointControl* point = objective->GetComponent<StrongpointControl>();
        if (point && point->LocatedInLouisiana != body->InLouisiana) return;
        // Each pass draws a new offset of up to 20 m on both axes, so officers sharing an
        // objective do not all head for one spot, and his own goal shifts from pass to pass.
        const float x = static_cast<float>(Random::Range(-20, 20));
        const float z = static_cast<float>(Random::Range(-20, 20));
        Waypoint = at + Vector3(x, 0.f, z);
        // His own height is put in, so only ground distance counts. A waypoint 60 m off on one
        // axis and 80 m on the other gives 3600 + 6400 = 10000, which is not more than
        // MarchFromSqr, so he is not sent.
        DistanceToObjectiveSqr = SquaredDistance(Vector3(Waypoint.x, own.y, Waypoint.z), own);
        if (DistanceToObjectiveSqr > MarchFromSqr) body->Opmode3();
    } else if (planner.InRetreat) {
        // Reached only when the planner has no primary objective. It changes the goal alone and
        // leaves his state as it was.
        Waypoint = RetreatPostion;
    }
}

// Each pass renews the call, so it lasts while his passes run and lapses 60 to 120 s after the last.
void OfficerAI::CavalryCallCheck() {
    CancelInvoke("CavalryCallStop");
    const SoldierMotor* body = FromSoldierMotor.Get();
    // The count is strict: seven entries in Targets do not call the riders, eight do. To call is
    // to write his own object into the planner's secondary objective.
    if (!body || !(body->FlagBearerNear || body->FlagBearer) || Targets.size() <= CavalryCallTargets) return;
    const Planner planner = PlannerOf(Faction);
    if (!planner.ObjectiveSecondary) return;
    *planner.ObjectiveSecondary = &GetObject();
    Invoke("CavalryCallStop", static_cast<float>(Random::RangeInclusive(60, 120)));
}

void OfficerAI::CavalryCallStop() {
    if (const Planner planner = PlannerOf(Faction); planner.ObjectiveSecondary) *planner.ObjectiveSecondary = {};
}

// Waypoint is filled before Opmode4 because state 4 takes it as its goal. Setting Artillerist also
// changes the fight, since AttackTarget then leaves him only the rammer against soldiers and
// riders. Without a post nothing is touched.
void OfficerAI::ArtilleristOperate() {
    SoldierMotor* body = FromSoldierMotor.Get();
    const Object* post = CannonCrewPos.Get();
    if (!body || !post) return;
    body->Artillerist = true;
    Waypoint = post->GetTransform().Position();
    body->Opmode4();
}

void OfficerAI::MoveToFormtion(Object* Formation) {
    SoldierMotor* body = FromSoldierMotor.Get();
    FormationStats* stats = Formation ? Formation->GetComponent<FormationStats>() : nullptr;
    FormationMotor* motor = Formation ? Formation->GetComponent<FormationMotor>() : nullptr;
    // All refusals come before the first write, so an officer turned away leaves the formation and
    // himself as they were.
    if (!body || !stats || !motor) return;
    if (stats->Soldiers.size() >= FormationStats::MaxSoldiers) return;   // full
    // The size is read before he is added: with 15 members he takes slot 15, the last one, and
    // with 16 he has already been turned away.
    const std::size_t slot = stats->Soldiers.size();                      // member n stands at slot n - 1
    Object* place = slot < motor->UnitPositions.size() ? motor->UnitPositions[slot].Get() : nullptr;
    if (!place) return;                                                   // a formation without that slot takes nobody

    stats->Soldiers.emplace_back(&GetObject());
    Transform& own = GetTransform();
    // The zero local position puts him exactly on his place, but he faces as the formation does,
    // not as the place does.
    own.SetParent(place, false);
    own.SetLocalPosition(Vector3(0.f));
    own.SetRotation(Formation->GetTransform().Rotation());
    body->InFormation = true;
    body->Opmode0();
    const FormationManager* formations = FormationManager::Instance;
    const Object* newest = formations && !formations->Formations.empty() ? formations->Formations.back().Get() : nullptr;
    body->FromFormationMotor = newest ? newest->GetComponent<FormationMotor>() : motor;
    if (Rigidbody* rb = body->HumanRigidBody.Get()) rb->Drag = 0.f;
    Show(SoldierDetect, false);
}

// --- scene data ----------------------------------------------------------------------------------

void OfficerAI::Describe(TypeInfo<OfficerAI>& t) {
    // Invoke, CancelInvoke and StartRoutine are given names as strings, and those names are
    // registered here, so renaming such a method means changing both. TargetsToRemove,
    // RaycastTargetHit and the private fields are left out of the description.
    t.Field("FromSoldierMotor", &OfficerAI::FromSoldierMotor)
        .Field("RefOfficerAT", &OfficerAI::RefOfficerAT)
        .Field("FromSoldierCTRL", &OfficerAI::FromSoldierCTRL)
        .Field("Soviet", &OfficerAI::Soviet)
        .Field("CommandedByPlayer", &OfficerAI::CommandedByPlayer)
        .Field("FixedFrameCount", &OfficerAI::FixedFrameCount)
        .Field("SoldierDetect", &OfficerAI::SoldierDetect)
        .Field("DisableRange", &OfficerAI::DisableRange)
        .Field("DisableRangeVisible", &OfficerAI::DisableRangeVisible)
        .Field("Waypoint", &OfficerAI::Waypoint)
        .Field("Defender", &OfficerAI::Defender)
        .Field("TargetMain", &OfficerAI::TargetMain)
        .Field("Targets", &OfficerAI::Targets)
        .Field("TargetDistance", &OfficerAI::TargetDistance)
        .Field("DistanceToObjectiveSqr", &OfficerAI::DistanceToObjectiveSqr)
        .Field("FramesBeforeTargetDetect", &OfficerAI::FramesBeforeTargetDetect)
        .Field("MusketProjectilePrefab", &OfficerAI::MusketProjectilePrefab)
        .Field("MusketProjectile", &OfficerAI::MusketProjectile)
        .Field("SaberDmgCol", &OfficerAI::SaberDmgCol)
        .Field("RammerToolDmgCol", &OfficerAI::RammerToolDmgCol)
        .Field("Faction", &OfficerAI::Faction)
        .Field("StrongholdNear", &OfficerAI::StrongholdNear)
        .Field("Stronghold", &OfficerAI::Stronghold)
        .Field("RetreatPostion", &OfficerAI::RetreatPostion)
        .Field("LineOfSight", &OfficerAI::LineOfSight)
        .Field("DisplayText", &OfficerAI::DisplayText)
        .Field("DisplayStateText", &OfficerAI::DisplayStateText)
        .Field("CannonCrewPos", &OfficerAI::CannonCrewPos)
        .Routine("MainTimer", &OfficerAI::MainTimer)
        .Method("StartMainTimer", &OfficerAI::StartMainTimer)
        .Method("DisableByPlayerRange", &OfficerAI::DisableByPlayerRange)
        .Method("DisableSoldierImplement", &OfficerAI::DisableSoldierImplement)
        .Method("StrategicObjectiveCheck", &OfficerAI::StrategicObjectiveCheck)
        .Method("CavalryCallCheck", &OfficerAI::CavalryCallCheck)
        .Method("CavalryCallStop", &OfficerAI::CavalryCallStop)
        .Method("ArtilleristOperate", &OfficerAI::ArtilleristOperate)
        .Method("TargetAnalysis", &OfficerAI::TargetAnalysis)
        .Method("RaycastTargetLineOfSight", &OfficerAI::RaycastTargetLineOfSight)
        .Method("AttackTarget", &OfficerAI::AttackTarget)
        .Method("StopAttack", &OfficerAI::StopAttack)
        .Method("SaberAttack", &OfficerAI::SaberAttack)
        .Method("StopSaberAttack", &OfficerAI::StopSaberAttack)
        .Method("ArtilleristAttack", &OfficerAI::ArtilleristAttack)
        .Method("StopArtilleristAttack", &OfficerAI::StopArtilleristAttack)
        .Method("FirePistol", &OfficerAI::FirePistol)
        .Method("PistolSmokeParticleOff", &OfficerAI::PistolSmokeParticleOff)
        .Method("PistolFireParticleOff", &OfficerAI::PistolFireParticleOff)
        .Method("PistolSmokeCloudParticleOff", &OfficerAI::PistolSmokeCloudParticleOff);
}

REGISTER_COMPONENT(OfficerAI);
