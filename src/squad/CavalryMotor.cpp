/*
 * Moves a mounted rider by physics and takes him out of the war when he or his horse falls. With a
 * horse under him, each physics step sets the hoof sound and the hold in water, then runs the
 * state in Opmode, which turns the horse through Face and drives it through Push. SoldierDeath and
 * HorseDeadOfficerSpawn both pass through LeaveLists and CountLoss, whose flags keep him from
 * being taken off a list or a force count twice. The first leaves a corpse that is cleared away
 * later, the second swaps him for a soldier on foot.
 */
#include "squad/CavalryMotor.h"

#include <algorithm>
#include <cmath>

#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryCTRL.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "vehicles/HorseControl.h"

namespace {

// Distances stay squared to spare the root, so the limits they are compared with are squares too:
// 100 means 10 units.
float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

constexpr float LowestHeight = -2.f;

// A sector's entry of a per-sector list; a sector outside the list counts nowhere.
void Add(std::vector<int>& perSector, int sector, int amount) {
    // The range test comes before the subtraction: sector 1 is entry 0, and the default sector 0
    // would otherwise become a huge index.
    if (sector >= 1 && sector <= static_cast<int>(perSector.size())) perSector[static_cast<std::size_t>(sector - 1)] += amount;
}

void Remove(std::vector<ObjectRef>& list, const Object& o) {
    // Compares by address and drops every matching entry, so a man listed twice is gone after one
    // call; empty references never match and stay.
    std::erase_if(list, [&](const ObjectRef& r) { return r.Get() == &o; });
}

// The goal is taken by value so its height can be overwritten: from (0, 5, 0) to (3, -2, 4) gives
// 9 + 16 = 25, whatever the drop.
float FlatDistanceSqr(const Vector3& from, Vector3 to) {
    to.y = from.y;
    const Vector3 d = to - from;
    return glm::dot(d, d);
}

} // namespace

// May return null. OnStart and CountLoss then both take him for a man of the Union side, so the
// two still agree.
CavalryAI* CavalryMotor::Brain() const {
    if (CavalryAI* brain = FromCavalryAI.Get()) return brain;
    return GetComponent<CavalryAI>();
}

// A horse in deep water is held at -2; it sinks no further, so it keeps no speed downwards.
void CavalryMotor::HoldAbove(HorseControl& horse) {
    Transform& mount = horse.GetTransform();
    const Vector3 at = mount.Position();
    if (at.y >= LowestHeight) return;
    Rigidbody* body = horse.HorseRigidbody.Get();
    if (!body) body = horse.GetComponent<Rigidbody>();
    if (!body) {
        mount.SetPosition({at.x, LowestHeight, at.z});
        return;
    }
    // The body is moved rather than the transform alone, and keeps its rotation, so the horse goes
    // on facing the way it swims.
    body->Teleport({at.x, LowestHeight, at.z}, mount.Rotation());
    // Only a downward speed is cancelled: (3, -4, 1) becomes (3, 0, 1), while the upward speed
    // from a Jump is kept.
    if (const Vector3 v = body->Velocity(); v.y < 0.f) body->SetVelocity({v.x, 0.f, v.z});
}

// Without a wired horse the answer depends on his parent, so it turns null once he is unparented.
HorseControl* CavalryMotor::Horse() const {
    if (HorseControl* horse = FromHorseControl.Get()) return horse;
    const Object* seat = GetTransform().Parent();
    return seat ? seat->GetComponentInParent<HorseControl>() : nullptr;
}

void CavalryMotor::OnStart() {
    LastDryPosition = GetTransform().Position();
    WarManager* war = WarManager::Instance;
    if (!war) return;
    const CavalryAI* brain = Brain();
    const bool side1 = brain && brain->Faction == 1;
    ++(side1 ? war->ConfederateForceCount : war->UnionForceCount);
    Add(side1 ? war->ConfederateSectorForces : war->UnionSectorForces, Sector, 1);
    // Set only when a WarManager took the count, so CountLoss never lowers a force count that he
    // did not raise.
    counted = true;
}

// --- riding ---------------------------------------------------------------------------------------

void CavalryMotor::OnPhysicsStep() {
    HorseControl* horse = Horse();
    if (!horse) return;
    if (AudioSource* hooves = horse->HorseAudioSource.Get(); hooves && horse->Speed > 0.01f) {
        // At speed 4 the pitch is 0.2 + 0.2 = 0.4 and the volume 0.6. The clamps hold the pitch
        // between 0.3 and 1 and the volume at 1.5 or less.
        hooves->Pitch = std::clamp(horse->Speed * 0.05f, 0.1f, 0.8f) + 0.2f;
        hooves->Volume = std::clamp(horse->Speed * 0.15f, 0.f, 1.5f);
        // Asked first because this runs every step, and a new Play each time would keep restarting
        // the sound.
        if (!hooves->IsPlaying()) hooves->Play();
    }
    Swimming = GetTransform().Position().y < -1.f;
    HoldAbove(*horse);

    const float dt = GetObject().GetWorld().FixedDeltaTime();
    switch (Opmode) {
    case 0: UpdateOpmode0(); break;
    case 1:
        UpdateOpmode1();
        // UpdateOpmode1 has just refreshed this distance, so the order matters: the push stops in
        // the same step in which he comes within 10 units.
        if (DistanceToPlayerSqr > 100.f) Push(300000.f, dt);
        break;
    case 2:
        // Aiming happens on every tenth step, but the push below on each one, so between two aims
        // he rides on along the last heading. State 3 shares the counter: leaving it at 20 for
        // state 2 makes the next step aim at once.
        if (++framecounter > 9) {
            UpdateOpmode2();
            framecounter = 0;
        }
        Push(310000.f, dt);
        break;
    case 3:
        if (++framecounter > 29) {
            UpdateOpmode3();
            framecounter = 0;
        }
        Push(Swimming ? 270000.f : 310000.f, dt);
        break;
    default: break;
    }
}

void CavalryMotor::Push(float k, float dt) {
    HorseControl* horse = Horse();
    Rigidbody* body = horse ? horse->HorseRigidbody.Get() : nullptr;
    if (!body && horse) body = horse->GetComponent<Rigidbody>();
    if (!body) return;
    const float s = horse->SlopeFactor;
    // The slope counts twice: a SlopeFactor of 0.5 leaves a quarter of the force. With a step of
    // 0.02 s, k 300000 and both factors at 1 the force is 6000. The direction is the rider's own
    // forward axis, which follows the horse he sits on.
    body->AddForce(GetTransform().Forward() * dt * s * s * k * horse->SpeedMultiplier);
}

// Turns the horse, and him with it, towards the goal; level keeps the horse upright.
void CavalryMotor::Face(const Vector3& goal, bool level) {
    HorseControl* horse = Horse();
    if (!horse) return;
    Transform& t = horse->GetTransform();
    Vector3 to = goal - t.Position();
    if (level) to.y = 0.f;
    // A zero vector has no direction to look along. It occurs when the goal is the horse's own
    // place, or straight above it with level set; the heading then stays as it was.
    if (glm::dot(to, to) > 0.f) t.SetRotation(Math::LookRotation(to));
}

void CavalryMotor::UpdateOpmode0() {
    if (Dead) return;
    HorseControl* horse = Horse();
    if (!horse) return;
    const float dt = GetObject().GetWorld().FixedDeltaTime();
    Transform& t = horse->GetTransform();
    if (const Object* bearer = CavalryFlagBearerToFollow.Get()) {
        const Vector3 at = bearer->GetTransform().Position();
        DistanceToCavalryFlagbearerSqr = SquaredDistance(t.Position(), at);
        // Turns on about one step in ten, by chance, while the push below runs on every step
        // beyond 10 units. He therefore trails the bearer loosely instead of tracking him exactly.
        if (Random::Value() < 0.1f) Face(at, true);
        if (DistanceToCavalryFlagbearerSqr > 100.f) Push(300000.f, dt);
        return;
    }
    // The horse's own temper wanders him about.
    Rigidbody* body = horse->HorseRigidbody.Get();
    if (!body) body = horse->GetComponent<Rigidbody>();
    if (body && horse->SpeedFactor > 0.f)
        body->AddForce(t.Forward() * dt * horse->SlopeFactor * horse->SpeedFactor * 275000.f * horse->SpeedMultiplier);
    // Small turning speeds are ignored. Above the limit only the yaw changes: a RotationSpeed of
    // 0.4 with a step of 0.02 s turns the horse by 0.4 * 0.02 * 75 = 0.6 degrees.
    if (std::fabs(horse->RotationSpeed) > 0.15f) {
        const Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y + horse->RotationSpeed * dt * 75.f, e.z});
    }
}

void CavalryMotor::UpdateOpmode1() {
    const HorseControl* horse = Horse();
    if (!horse) return;
    const Vector3 at = horse->GetTransform().Position();
    if (ReturningToDryLand) {
        DistanceToPlayerSqr = SquaredDistance(at, LastDryPosition);
        if (DistanceToPlayerSqr <= 4.f) {
            ReturningToDryLand = false;
            return;
        }
        Face(LastDryPosition, true);
        return;
    }
    const Object* player = PlayerMotor::Player.Get();
    // The last known position stands in when there is no player object to ask.
    const Vector3 him = player ? player->GetTransform().Position() : PlayerMotor::PlayerPos;
    DistanceToPlayerSqr = SquaredDistance(at, him);
    if (DistanceToPlayerSqr > 100.f) Face(him, true);
}

void CavalryMotor::UpdateOpmode2() {
    const CavalryAI* brain = Brain();
    const Object* target = brain ? brain->TargetMain.Get() : nullptr;
    if (Dead || !target) return;
    // The goal lies a quarter unit to his left of the target's position. It is not levelled, so
    // the horse also tilts towards a target standing higher or lower.
    Face(target->GetTransform().Position() - 0.25f * GetTransform().Right(), false);
}

// Arrival is measured on the flat, within 6 units of a flag bearer or 20 of the Waypoint, so a
// goal on a hill still counts as reached. Without a brain the goal is his own place, which ends
// the state immediately.
void CavalryMotor::UpdateOpmode3() {
    const HorseControl* horse = Horse();
    if (!horse) return;
    const Vector3 at = horse->GetTransform().Position();
    Vector3 goal;
    if (const Object* bearer = CavalryFlagBearerToFollow.Get()) {
        goal = bearer->GetTransform().Position();
        if (FlatDistanceSqr(at, goal) < 36.f) Opmode = 0;
    } else {
        const CavalryAI* brain = Brain();
        goal = brain ? brain->Waypoint : at;
        if (FlatDistanceSqr(at, goal) < 400.f) Opmode = 0;
    }
    // Still runs on the step of arrival, and OnPhysicsStep, already inside its case 3, gives one
    // last push; state 0 takes over on the next step.
    Face(goal, true);
}

void CavalryMotor::Opmode0() { Opmode = 0; }
void CavalryMotor::Opmode1() { Opmode = 1; }

// Aims straight away instead of leaving the first turn to the counter in OnPhysicsStep.
void CavalryMotor::Opmode2() {
    Opmode = 2;
    UpdateOpmode2();
}

void CavalryMotor::Opmode3() {
    // The state must be set before the update, which may put it back to 0 when the goal is already
    // near. In the other order that arrival would be overwritten, and callers cannot count on
    // finding 3 afterwards.
    Opmode = 3;
    UpdateOpmode3();
}

void CavalryMotor::Jump() {
    const CavalryAI* brain = Brain();
    const CavalryCTRL* sw = brain ? brain->FromCavalryCTRL.Get() : nullptr;
    // A rider without a switch counts as awake and may jump.
    if (sw && sw->Disabled) return;
    HorseControl* horse = Horse();
    Rigidbody* body = horse ? horse->HorseRigidbody.Get() : nullptr;
    if (!body && horse) body = horse->GetComponent<Rigidbody>();
    // One kick for each call, so no step time enters the force, unlike in Push.
    if (body) body->AddForce(GetTransform().Up() * Random::Range(115000.f, 130000.f));
}

// --- death ----------------------------------------------------------------------------------------

// Off the squad's lists, his strongpoint's tally, the player's command and his formation, once.
void CavalryMotor::LeaveLists() {
    if (listsLeft) return;
    // Raised at the top, so whichever of the two death paths comes second finds nothing left to
    // do.
    listsLeft = true;
    Object& me = GetObject();
    SoldierManager* squad = SoldierManager::Instance;
    if (squad) {
        Remove(squad->CavalryNear, me);
        Remove(squad->CavalryFollowing, me);
    }
    if (CavalryAI* brain = Brain()) {
        StrongpointControl* point = brain->Stronghold ? brain->Stronghold->GetComponent<StrongpointControl>() : nullptr;
        if (brain->StrongholdNear && point && (brain->Faction == 1 || brain->Faction == 2)) {
            Remove(brain->Faction == 1 ? point->ConfederateSoldiersNear : point->UnionSoldiersNear, me);
            // Called after the removal, so the strongpoint works from a list he is no longer on.
            point->UpdateStrongpoint();
        }
        if (brain->CommandedByPlayer) {
            if (squad) Remove(squad->SoldiersCommanded, me);
            Show(brain->DisplayText, false);
        }
    }
    // The formation; its last man dissolves it.
    if (FormationMotor* formation = InFormation ? FromFormationMotor.Get() : nullptr) {
        if (FormationStats* stats = formation->FromFormationStats.Get()) {
            Remove(stats->Soldiers, me);
            // Asked only after he has been removed; before that the list would still hold him and
            // never look empty.
            if (stats->Soldiers.empty()) formation->DestroyFormation();
        }
    }
}

// One more death of his side where the battle is; a cavalry death only when he fell himself.
void CavalryMotor::CountLoss(bool cavalryDeath) {
    WarManager* war = WarManager::Instance;
    if (!war) return;
    const CavalryAI* brain = Brain();
    const bool side1 = brain && brain->Faction == 1;
    const int sector = war->ActiveSector;
    Add(side1 ? war->ConfederateSectorDeaths : war->UnionSectorDeaths, sector, 1);
    // Pairs with OnStart: the force count drops by one at most once per rider, however many times
    // a loss is reported.
    if (counted) {
        --(side1 ? war->ConfederateForceCount : war->UnionForceCount);
        Add(side1 ? war->ConfederateSectorForces : war->UnionSectorForces, sector, -1);
        counted = false;
    }
    if (cavalryDeath) Add(side1 ? war->ConfederateSectorDeathsCav : war->UnionSectorDeathsCav, sector, 1);
}

void CavalryMotor::SoldierDeath() {
    // A second fatal hit must not count another death or schedule the clearing of the corpse
    // again.
    if (Dead) return;
    Object& rider = GetObject();
    LeaveLists();
    rider.Tag = "Corpse";
    // Must come before he is unparented below: with no wired horse, Horse() finds it through his
    // parent, and it would stay marked as mounted.
    if (HorseControl* horse = Horse()) horse->Mounted = false;
    if (Animator* animator = HumanAnimator.Get()) animator->SetEnabled(false);
    GetTransform().SetParent(nullptr, true);
    Rigidbody* body = HumanRigidBody.Get();
    if (!body) body = rider.GetComponent<Rigidbody>();
    if (body) {
        // While riding he is carried by the horse; from here gravity has him, and with no
        // constraints he can topple.
        body->IsKinematic = false;
        body->UseGravity = true;
        body->Constraints = Freeze::None;
    }
    Dead = true;
    if (AudioSource* steps = FootStepsSource.Get()) steps->Stop();
    CountLoss(true);

    if (CavalryAI* brain = Brain()) {
        Show(brain->SoldierDetect, false);
        brain->SetEnabled(false);
        brain->StopAllRoutines();
        brain->CancelInvoke();                 // no shot leaves a dead man's pistol
    }
    if (HumanStats* stats = rider.GetComponent<HumanStats>()) stats->SetEnabled(false);
    DestroyDelay();
    Invoke("DisablePhysics", 4.f);
    // Unlike for the brain above, there is no CancelInvoke here: the two calls just scheduled on
    // this motor settle the body and clear the corpse, and a cancel would drop both.
    StopAllRoutines();
    SetEnabled(false);
}

void CavalryMotor::HorseDeadOfficerSpawn() {
    // SpawnInfantry ends by destroying the rider, so this stops a repeated call from putting a
    // second soldier on the field while that is pending.
    if (GetObject().DestroyPending()) return;
    LeaveLists();
    Dead = true;
    CountLoss(false);
    SpawnInfantry();
}

void CavalryMotor::SpawnInfantry() {
    Object& rider = GetObject();
    // Without a template he is removed all the same, with no replacement, since his lists and
    // counts have already been settled.
    if (!InfantryPrefab) {
        Log::ProgrammingError("CavalryMotor.SpawnInfantry: no InfantryPrefab on ", rider.Name);
        Destroy(&rider);
        return;
    }
    // His right taken level: the fallen horse may have rolled him onto his side.
    const Transform& at = rider.GetTransform();
    const Quaternion upright = Math::Euler({0.f, at.EulerAngles().y, 0.f});
    // Placed 1.5 units to his right, beside the horse and not inside it: a rider at (10, 0, 10)
    // with yaw 0 gives (11.5, 0, 10).
    Object* soldier = Instantiate(InfantryPrefab, at.Position() + 1.5f * (upright * Vector3(1.f, 0.f, 0.f)), upright);
    InfantryReplacement = soldier;
    if (soldier) {
        if (auto* motor = soldier->GetComponent<SoldierMotor>()) motor->Sector = Sector;
        const auto* stats = rider.GetComponent<HumanStats>();
        // Wounds carry over; otherwise losing the horse would heal him.
        if (auto* own = soldier->GetComponent<HumanStats>(); own && stats) own->Health = stats->Health;
        const CavalryAI* brain = Brain();
        // LeaveLists took him off the commanded list but left this flag on the brain, so it can
        // still be read here.
        if (auto* mind = soldier->GetComponent<SoldierAI>(); mind && brain && brain->CommandedByPlayer)
            mind->CommandedByPlayer = true;
    }
    Destroy(&rider);
}

// Runs 4 s after the death, when he has had time to fall. The body has to be kinematic by the time
// the capsule goes, or gravity could pull it through the ground.
void CavalryMotor::DisablePhysics() {
    Rigidbody* body = HumanRigidBody.Get();
    if (!body) body = GetComponent<Rigidbody>();
    if (body) {
        body->IsKinematic = true;
        body->Sleep();
    }
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
}

// The wait is two to three minutes. A corpse found on screen starts a whole new wait rather than
// being watched closely, so it may lie there long after the player has looked away.
void CavalryMotor::DestroyDelay() { Invoke("DestroyCorpseIfInvisible", static_cast<float>(Random::Range(120, 180))); }

// Any of his drawn parts on screen keeps the corpse, not only the first.
void CavalryMotor::DestroyCorpseIfInvisible() {
    for (const MeshRenderer* renderer : GetObject().GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsActiveAndEnabled() && renderer->IsVisible()) {
            DestroyDelay();
            return;
        }
    Destroy(&GetObject());
}

void CavalryMotor::Describe(TypeInfo<CavalryMotor>& t) {
    using C = CavalryMotor;
    // The private flags counted and listsLeft are not listed; OnStart and LeaveLists set them
    // during play.
    t.Field("FromCavalryAI", &C::FromCavalryAI).Field("FromHorseControl", &C::FromHorseControl)
        .Field("HumanAnimator", &C::HumanAnimator).Field("HumanRigidBody", &C::HumanRigidBody)
        .Field("Sector", &C::Sector).Field("DistanceToPlayerSqr", &C::DistanceToPlayerSqr)
        .Field("DistanceToCavalryFlagbearerSqr", &C::DistanceToCavalryFlagbearerSqr)
        .Field("Opmode", &C::Opmode).Field("InFormation", &C::InFormation).Field("Dead", &C::Dead)
        .Field("InLouisiana", &C::InLouisiana).Field("FromFormationMotor", &C::FromFormationMotor)
        .Field("FlagBearer", &C::FlagBearer).Field("CavalryFlagBearerToFollow", &C::CavalryFlagBearerToFollow)
        .Field("InfantryPrefab", &C::InfantryPrefab).Field("InfantryReplacement", &C::InfantryReplacement)
        .Field("SaberAttack", &C::SaberAttack).Field("Armature", &C::Armature).Field("SoldierMesh", &C::SoldierMesh)
        .Field("SoldierSkinnedMesh", &C::SoldierSkinnedMesh).Field("Swimming", &C::Swimming)
        .Field("Aiming", &C::Aiming).Field("PistolFireSmoke", &C::PistolFireSmoke)
        .Field("PistolFireParticles", &C::PistolFireParticles)
        .Field("PistolSmokeCloudParticles", &C::PistolSmokeCloudParticles).Field("Pistol", &C::Pistol)
        .Field("framecounter", &C::framecounter).Field("ReturningToDryLand", &C::ReturningToDryLand)
        .Field("LastDryPosition", &C::LastDryPosition).Field("PistolAudioSource", &C::PistolAudioSource)
        .Field("MainAudioSource", &C::MainAudioSource).Field("FootStepsSource", &C::FootStepsSource);
    // DisablePhysics and DestroyCorpseIfInvisible are also named as strings in the Invoke calls
    // above, so a rename has to change both places.
    t.Method("SoldierDeath", &C::SoldierDeath).Method("HorseDeadOfficerSpawn", &C::HorseDeadOfficerSpawn)
        .Method("SpawnInfantry", &C::SpawnInfantry).Method("Opmode0", &C::Opmode0).Method("Opmode1", &C::Opmode1)
        .Method("Opmode2", &C::Opmode2).Method("Opmode3", &C::Opmode3).Method("Jump", &C::Jump)
        .Method("DestroyDelay", &C::DestroyDelay).Method("DestroyCorpseIfInvisible", &C::DestroyCorpseIfInvisible)
        .Method("DisablePhysics", &C::DisablePhysics);
}

REGISTER_COMPONENT(CavalryMotor);
