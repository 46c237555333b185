/*
 * Carries a person's body from start to removal. Enabling starts the idle and cold timers, and the
 * start draws the personal data and enters him in his side's rolls. From then on Opmode is the
 * shared state: the setters choose it and its goal, goal updates store the way there in
 * RelativePos, and each physics step pushes him along it. Death settles the national counts, takes
 * him off the lists, silences his brain and leaves a corpse that is removed once nobody sees it.
 * The last part registers fields, methods and routines under the names that delayed calls use.
 */
#include "infantry/SoldierMotor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/CivilianManager.h"
#include "government/MinistryOfWarManager.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/TouristManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/TextMesh.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"
#include "rivals/SoldierRoadNavi.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierCutTrees.h"
#include "squad/SoldierManager.h"
#include "vehicles/TankAI.h"

namespace {

// Probing the ground at every step would cost a ray per person and step, so GroundProbe works only
// on each fifteenth.
constexpr int ProbeEverySteps = 15;
constexpr float ProbeLength = 1.5f;        // metres, straight down

constexpr const char* WomenOccupations[] = {"Teacher",         "Nurse",      "Housewife", "Secretary",
                                            "Flight Attendant", "Translator", "Singer",    "Sales Assistant",
                                            "Governent Employee", "Student"};
// Used only for men whose scene data name no occupation; a woman's is drawn from the list above in
// any case.
constexpr const char* MenOccupations[] = {
    "Engineer",  "Shopkeeper", "Accountant",  "Doctor",       "Architect", "Truck Driver",  "Farmer",
    "Dock Worker", "Professor", "Chef",       "Baker",        "Office Clerk", "Student",    "Lawyer",
    "Fisherman", "Tour Operator", "Electrician", "Mechanic",  "Musician",  "Artist",        "Dentist",
    "Date Farmer", "Pilot",    "Secret Police", "Pensioner", "Geologist", "Archeologist"};

// The turn that makes +z point along the direction (full rotation; up stays as near world up as it can).
Quaternion LookRotation(const Vector3& direction) {
    const float length = glm::length(direction);
    // A zero vector has no direction, and dividing by its length would fill the rotation with NaN.
    if (length <= 0.f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    const Vector3 forward = direction / length;
    // Straight up or down the cross product vanishes and cannot be normalized, so the x axis
    // stands in for it.
    Vector3 right = glm::cross(Vector3(0.f, 1.f, 0.f), forward);
    if (glm::length(right) < 1e-6f) right = Vector3(1.f, 0.f, 0.f);
    right = glm::normalize(right);
    // The three axes form the columns of the matrix. For the direction (1, 0, 0), right is (0, 0,
    // -1) and up is (0, 1, 0): a quarter turn about y.
    const Vector3 up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector without length gives 90, which GroundProbe reads as level ground. The clamp below
    // is needed because rounding can push the cosine just past 1, where acos returns NaN.
    if (la <= 0.f || lb <= 0.f) return 90.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

// Compares addresses, removes every entry of the person if he is listed more than once, and does
// nothing if he is absent.
template <typename T> void Remove(std::vector<T>& list, const void* target) {
    std::erase_if(list, [target](const T& r) { return static_cast<const void*>(r.Get()) == target; });
}

template <typename T> bool Contains(const std::vector<T>& list, const void* target) {
    return std::any_of(list.begin(), list.end(), [target](const T& r) { return static_cast<const void*>(r.Get()) == target; });
}

// Clears the crew place that holds the person; true when the gun is of this kind.
template <typename Gun> bool ClearCrewPlace(Object& post, const Object& person) {
    // Looks upwards from the crew post to the gun that owns it. The result tells only whether the
    // gun is of this type, not whether the person held a place, so that FreeCrewPlace can stop
    // trying other types.
    Gun* gun = post.GetComponentInParent<Gun>();
    if (!gun) return false;
    // Guns without a CrewArtillerist compile with the gunner's place alone, which lets one
    // template serve all of them.
    if (gun->CrewGunner.Get() == &person) gun->CrewGunner = nullptr;
    else if constexpr (requires { gun->CrewArtillerist; }) {
        if (gun->CrewArtillerist.Get() == &person) gun->CrewArtillerist = nullptr;
    }
    return true;
}

void LoyaltyChange(float amount) {
    if (NationManager* nation = NationManager::Instance) nation->NationalRegimeLoyaltyChange(amount);
}

// The limit is tested before the subtraction: with 100, a total of 100 still drops to 99 and then
// stays there.
void PopulationDown(float atLeast) {
    NationManager* nation = NationManager::Instance;
    if (nation && nation->PopulationTotal >= atLeast) nation->PopulationTotal -= 1.f;
}

// Null for a region without a list; both callers test for it.
std::vector<ObjectRef>* RegionList(RegimeStrategyManager& regime, int region) {
    switch (region) {
    case 0: return &regime.SoldiersDeployedReg0;
    case 1: return &regime.SoldiersDeployedReg1;
    case 2: return &regime.SoldiersDeployedReg2;
    default: return nullptr;
    }
}

} // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void SoldierMotor::OnEnable() {
    // Old routines go first, or each disabling and enabling would add another pair of timers to
    // those already running.
    StopAllRoutines();
    StartRoutine("IdleSpeedTimer");
    StartRoutine("ColdTimer");
}

void SoldierMotor::OnStart() {
    if (!HumanRigidBody) HumanRigidBody = GetComponent<Rigidbody>();
    // The name comes a second after the start, and a woman's a second after that, as GetName
    // delays it once more. Until then Name holds what the scene gave it.
    Invoke("GetName", 1.f);

    // Body sizes and the address.
    if (Civilian) {
        if (CivilianManager::Instance) ++CivilianManager::Instance->CiviliansDeployed;
        Height = Female ? Random::RangeInclusive(146, 180) : Random::RangeInclusive(156, 185);
        Weight = Female ? Random::RangeInclusive(55, 110) : Random::RangeInclusive(60, 100);
        Age = Random::RangeInclusive(18, 65);
        // Without a home building or its city the address from the scene stays.
        if (HomeBuilding && HomeBuilding->City) Address = HomeBuilding->City->Name;
        SetVisaStamps();
    } else {
        Height = Random::RangeInclusive(156, 185);
        Weight = Random::RangeInclusive(60, 95);
        Age = Random::RangeInclusive(18, 45);
        // Before 1969 the home towns come from RoyalistManager, later from CityManager; without a
        // GameManager the later list is used. If the manager is missing or its list empty, Address
        // is left as it was.
        const bool early = GameManager::Instance && GameManager::Instance->StartYear < 1969;
        const std::vector<Ref<CityControl>>* cities = nullptr;
        if (early && RoyalistManager::Instance) cities = &RoyalistManager::Instance->Cities;
        if (!early && CityManager::Instance) cities = &CityManager::Instance->Cities;
        if (cities && !cities->empty()) {
            const Ref<CityControl>& city = (*cities)[Random::Range(0, static_cast<int>(cities->size()))];
            if (city) Address = city->Name;
        }
    }

    // Four random digits followed by 69 minus the age: at 24 that is 45, for instance 073145. From
    // age 60 on the last part has one digit, so the whole has five characters instead of six. Age
    // must therefore be drawn before this.
    ID.clear();
    for (int i = 0; i < 4; ++i) ID += static_cast<char>('0' + Random::Range(0, 10));
    ID += std::to_string(69 - Age);

    if (Female) Occupation = WomenOccupations[Random::Range(0, std::size(WomenOccupations))];
    else if (Occupation.empty()) Occupation = MenOccupations[Random::Range(0, std::size(MenOccupations))];

    TimeSpawned = static_cast<float>(GetObject().GetWorld().Now());
    // Must come before StartUpBookkeeping, which picks the regional list by Region. LeaveLists
    // looks for him in the list of the Region he has at that time, so a change in between has to
    // move him to the new list as well.
    SetRegion();

    SoldierAI* brain = FromSoldierAI.Get();
    // An officer gets none of what follows: no rally point, no starting temperature and no entry
    // in the rolls. His first dry position comes from the idle tick.
    if (!brain) return;                        // an officer

    if (Civilian) {
        const MinistryOfWarManager* war = MinistryOfWarManager::Instance;
        // NationalMilitia works as a level of 2.5 percent each: at 4, one in ten of the home
        // nation's men who are not tourists joins.
        CivilianInMilitia = brain->Faction == 2 && !Tourist && !Female && war &&
                            Random::Value() < static_cast<float>(war->NationalMilitia) * 0.025f;
        // A civilian outside the militia has no enemies to look for, so his sensor stays off.
        if (!CivilianInMilitia && brain->SoldierDetectCol) brain->SoldierDetectCol->SetEnabled(false);
    }
    if (Police && PoliceManager::Instance) {
        PoliceManager& police = *PoliceManager::Instance;
        ++police.PoliceOfficersDeployed;
        // Tested first, because he may already be in the list and would then stand in it twice.
        if (!Contains(police.PoliceOfficers, &GetObject())) police.PoliceOfficers.emplace_back(&GetObject());
    }
    NightActiveCivilian = Random::Value() < 0.33f;
    // Gives GroundProbe and the return from water a place to go before the first idle tick has
    // found one.
    RallyPoint = LastDryPosition = GetTransform().Position();

    // Enabling started one copy of each timer; a second runs beside it until the next enabling.
    StartRoutine("IdleSpeedTimer");
    StartRoutine("ColdTimer");

    MusketLoaded = true;
    // Well above 0.2, so nobody starts out freezing.
    TemperatureFactor = Random::Range(0.75f, 1.f);
    StartUpBookkeeping(brain->Faction);
}

// Enters him in the rolls by side and role. LeaveLists tests roles again to undo it, so a change
// in who joins here needs the matching change there.
void SoldierMotor::StartUpBookkeeping(int faction) {
    Object& me = GetObject();
    if (faction == 1) {
        if (Rebel && RebelStrategyManager::Instance) RebelStrategyManager::Instance->RebelsDeployed.emplace_back(&me);
    } else if (faction == 2) {
        if (Civilian) {
            if (ShopKeeper) {
                SoldierAI& brain = *FromSoldierAI;
                // Scales the brain's own values, so it must run once only: a second pass would
                // leave a sixteenth instead of a quarter.
                brain.DisableRange *= 0.25f;
                brain.DisableRangeVisible *= 0.25f;
            }
        } else if (!Police && RegimeStrategyManager::Instance) {
            RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
            ++regime.SoldiersDeployedTotal;
            // The per-region counts are a vector whose length is not fixed here, hence the bounds
            // test; RegionList makes its own.
            if (Region >= 0 && Region < static_cast<int>(regime.SoldiersDeployedInRegions.size()))
                ++regime.SoldiersDeployedInRegions[Region];
            if (auto* list = RegionList(regime, Region)) list->emplace_back(&me);
        }
    } else if (!Civilian) {
        // The tally consists of pointers into that neighbour's manager. A null Soldiers means
        // there is nothing to count in, and it is tested before either pointer is used.
        const NeighbourTally tally = NeighbourTallyOf(faction);
        if (tally.Soldiers) {
            ++*tally.Soldiers;
            tally.SoldiersDeployed->emplace_back(&me);
        }
    }
}

void SoldierMotor::SetRegion() {
    const Vector3 p = GetTransform().Position();
    // The south is tested first and wins over the east: x 3000 with z -6000 is region 1, x 3000
    // with z 0 is region 2, all else is 0.
    Region = p.z < -5000.f ? 1 : p.x > 2000.f ? 2 : 0;
}

void SoldierMotor::RoadNaviMode() {
    if (RefSoldierRoadNavi) RefSoldierRoadNavi->StartTrafficMode();
}

// --- state setters and goal updates ---------------------------------------------------------------

SoldierMotor::Brain SoldierMotor::ReadBrain() const {
    // Lets callers treat both kinds of brain alike. The result points into the brain's own fields,
    // so it is for immediate use and not to be stored.
    Brain b;
    if (Officer) {
        if (OfficerAI* o = FromOfficerAI.Get()) b = {o->TargetMain.Get(), &o->Waypoint, &o->RetreatPostion};
    } else if (SoldierAI* s = FromSoldierAI.Get()) {
        b = {s->TargetMain.Get(), &s->Waypoint, &s->RetreatPostion};
    }
    return b;
}

// The common way to come to rest. The counter starts anew, so the next state does not inherit a
// half-finished count.
void SoldierMotor::GoToStay() {
    Opmode = 0;
    UpdateOpmode0();
    framecounter = 0;
}

void SoldierMotor::Opmode0() { GoToStay(); }

void SoldierMotor::Opmode1() {
    // Set before the update, since UpdateOpmode1 may find him at his post and change the state to
    // 5; the other way round, that would be overwritten. The immediate update also keeps him from
    // walking towards the goal of the state before.
    Opmode = 1;
    UpdateOpmode1();
    framecounter = 0;
}

// Needs no goal, as StateAction turns him to his target at every step.
void SoldierMotor::Opmode2() { Opmode = 2; }

// Takes the goal at once but leaves the counter alone, so the next refresh may come sooner than 30
// steps.
void SoldierMotor::Opmode3() {
    Opmode = 3;
    if (Officer) UpdateOpmode3Officer();
    else UpdateOpmode3();
}

// This setter and the two after it only change the state. RelativePos stays as it was until
// StateAction's counted update reads the goal of the new state.
void SoldierMotor::Opmode4() { Opmode = 4; }
void SoldierMotor::Opmode6() { Opmode = 6; }
void SoldierMotor::Opmode10() { Opmode = 10; }

// Stores the way to the goal, measured on the level at his own height, and turns him to face it.
// Push drives him straight ahead, so this turn is what steers him. Between updates he keeps his
// course and StateAction compares with the distance measured here, not with a live one.
void SoldierMotor::GoalUpdate(const Vector3& goal) {
    Transform& t = GetTransform();
    const Vector3 p = t.Position();
    RelativePos = Vector3(goal.x, p.y, goal.z) - p;
    // Kept squared, so the limits it is compared with are squares too: 25 stands for 5 m, 36 for 6
    // m.
    RelativePosMagnitudeSqr = glm::dot(RelativePos, RelativePos);
    if (RelativePosMagnitudeSqr > 0.f) t.SetRotation(LookRotation(RelativePos));   // level: a turn about y only
}

void SoldierMotor::UpdateOpmode0() {
    // A walker on the road is not turned at random, which would lead him off it. Small values
    // count as no turn.
    if (RoadNaviOn || std::fabs(RotationSpeed) <= 0.15f) return;
    Transform& t = GetTransform();
    // In degrees: a RotationSpeed of 0.6 turns him by 0.6 * 75 = 45 degrees a second.
    const float turn = RotationSpeed * GetObject().GetWorld().DeltaTime() * 75.f;
    t.SetRotation(Math::Euler({0.f, turn, 0.f}) * t.Rotation());
}

// Ends the walk to a post: within 2 m, measured on the level, he enters state 5, in which
// StateAction does nothing. Height is ignored, so a post above or below him counts as reached.
// True tells the caller not to push or steer him any more.
bool SoldierMotor::TakePostIfThere() {
    const Vector3 p = GetTransform().Position();
    const Vector3 toPost = Vector3(DefendPosition.x, p.y, DefendPosition.z) - p;
    if (glm::dot(toPost, toPost) > 4.f) return false;
    RelativePos = toPost;
    RelativePosMagnitudeSqr = glm::dot(toPost, toPost);
    Opmode = 5;
    return true;
}

// A post to defend comes before dry land, and dry land before following the player.
void SoldierMotor::UpdateOpmode1() {
    if (Defending) {
        if (!TakePostIfThere()) GoalUpdate(DefendPosition);
        return;
    }
    GoalUpdate(ReturningToDryLand ? LastDryPosition : PlayerMotor::PlayerPos);
}

void SoldierMotor::UpdateOpmode3() {
    // An ordered objective outranks the brain's own waypoint. Its position is read anew at each
    // update, so a moving objective is followed.
    if (CommandObjective) return GoalUpdate(CommandObjective->GetTransform().Position());
    if (SoldierAI* s = FromSoldierAI.Get()) GoalUpdate(s->Waypoint);
}

void SoldierMotor::UpdateOpmode3Officer() {
    if (CommandObjective) return GoalUpdate(CommandObjective->GetTransform().Position());
    if (OfficerAI* o = FromOfficerAI.Get()) GoalUpdate(o->Waypoint);
}

void SoldierMotor::UpdateOpmode4() {
    if (SoldierAI* s = FromSoldierAI.Get()) GoalUpdate(s->Waypoint);
}

void SoldierMotor::UpdateOpmode4Officer() {
    if (OfficerAI* o = FromOfficerAI.Get()) GoalUpdate(o->Waypoint);
}

void SoldierMotor::UpdateOpmode6() {
    if (SoldierAI* s = FromSoldierAI.Get()) GoalUpdate(s->Waypoint);
}

void SoldierMotor::UpdateOpmode10() {
    // The flee point is set by IdlePanic when the panic begins. It stays fixed, so the updates
    // only correct his direction.
    if (SoldierAI* s = FromSoldierAI.Get()) GoalUpdate(s->RetreatPostion);
}

void SoldierMotor::UpdateOpmode10Officer() {
    if (OfficerAI* o = FromOfficerAI.Get()) GoalUpdate(o->RetreatPostion);
}

// Undoes what IdleAim set up: the poses, the musket's rotation and the ski poles. Aiming must end
// through here, or parts of the pose remain.
void SoldierMotor::StopAiming() {
    if (Animator* animator = HumanAnimator.Get()) {
        animator->SetBool("Aim", false);
        if (!Officer) animator->SetBool("AimCrouching", false);
    }
    // While aimed, the musket is given a world rotation. These angles are relative to its parent,
    // so afterwards it moves with the body again.
    if (!Officer && Musket) Musket->GetTransform().SetLocalEulerAngles({254.4f, 94.8f, 156.4f});
    Aiming = false;
    Transform& t = GetTransform();
    // Aiming at something higher or lower tilts the whole body. Only the turn about y is kept, so
    // he stands upright again.
    t.SetEulerAngles({0.f, t.EulerAngles().y, 0.f});
    if (Ski_Infantry) {
        Show(SkiPoleHandL, true);
        Show(SkiPoleHandR, true);
        Show(SkiPolesOnBack, false);
        Show(Musket, false);
    }
}

void SoldierMotor::Jump() {
    if (Rigidbody* body = HumanRigidBody.Get()) body->AddForce(GetTransform().Up() * Random::Range(11000.f, 12500.f));
}

// Sets the flag only. DefendPosition has to be filled in separately, and he walks there once he is
// in state 1.
void SoldierMotor::ManDefenses() { Defending = true; }

// --- the physics step -----------------------------------------------------------------------------

void SoldierMotor::OnPhysicsStep() {
    Rigidbody* body = HumanRigidBody.Get();
    // Also the guarantee for StateAction and Push, which use HumanRigidBody without testing it.
    if (!body) return;
    const float dt = GetObject().GetWorld().FixedDeltaTime();
    Speed = body->Speed();
    GroundProbe();

    if (Dead) {
        if (AudioSource* steps = FootStepsSource.Get(); steps && steps->IsPlaying()) steps->Pause();
        return;
    }

    Transform& t = GetTransform();
    // Stops him from sinking further at every step. The limit lies just below the -1 that
    // GroundProbe tests, so a person held here is still found by the next probe and lifted; a
    // limit of -1 would hide him from it.
    if (Vector3 p = t.Position(); p.y < -1.05f) t.SetPosition({p.x, -1.05f, p.z});

    if (!Musician) Footsteps(dt);
    StateAction(dt);

    // In a formation the parent moves him and his own body speed says little, so the walking
    // animation follows the formation's speed. Skiers show no walking at all.
    const FormationMotor* formation = InFormation ? FromFormationMotor.Get() : nullptr;
    if (Animator* animator = HumanAnimator.Get())
        animator->SetFloat("WalkSpeed", Ski_Infantry ? 0.f : 0.5f * (formation ? formation->Speed : Speed));
    // Pulls him back to his parent's spot at every step against bumps and drift, but leaves his
    // height to the ground.
    if (formation) t.SetLocalPosition({0.f, t.LocalPosition().y, 0.f});

    // Comes after StateAction, which may have turned the body; the weapon would otherwise lag a
    // step behind.
    AlignWeapons();
}

// Does three jobs on every fifteenth call: brings back those who sank or fell, removes the
// parachute on landing, and measures the slope for Push.
void SoldierMotor::GroundProbe() {
    if (++raycastcounter < ProbeEverySteps) return;
    raycastcounter = 0;
    Transform& t = GetTransform();
    if (Vector3 p = t.Position(); p.y < -1.f) {
        // Deep water lies over ground: up to its surface. With nothing under him he has left the
        // ground (off its edge, or through it) and would fall for ever: back where he last stood dry.
        if (Physics::Raycast(p + Vector3(0.f, 0.5f, 0.f), {0.f, -1.f, 0.f})) {
            t.SetPosition({p.x, 0.f, p.z});
        } else {
            t.SetPosition(LastDryPosition);
            // Without this he would arrive with the speed of his fall.
            if (Rigidbody* body = HumanRigidBody.Get()) body->SetVelocity(Vector3(0.f));
        }
    }

    // Level ground is assumed until a ray says otherwise: 90 degrees, factor 1. Someone in mid-air
    // or at rest keeps these values.
    SlopeAngle = 90.f;
    SlopeFactor = 1.f;
    // State 0 uses no slope, so only a parachutist needs the ray there, to notice his landing.
    if (Opmode == 0 && !Parachute) return;
    const bool hit = Physics::Raycast(t.Position(), {0.f, -1.f, 0.f}, RayHitDown, ProbeLength);
    if (!hit) return;
    if (Parachute) {
        Destroy(Parachute.Get());
        // The cleared reference marks him as landed, so later probes skip this part.
        Parachute = nullptr;
    }
    if (Opmode == 0) return;
    const Object* ground = RayHitDown.HitObject;
    if (ground && (ground->Tag == "Terrain" || ground->Tag == "EarthWorks")) {
        // The angle between the ground's normal and his back: 90 on the level, less uphill, more
        // downhill. A climb of 30 degrees gives 60 and a factor of 90 / 60 = 1.5; a descent of 30
        // gives 120 and 0.75.
        SlopeAngle = AngleBetween(RayHitDown.Normal, -t.Forward());
        // An angle of 0 would divide by zero.
        SlopeFactor = SlopeAngle == 0.f ? 1.f : 90.f / SlopeAngle;
    } else {
        // On other ground, such as floors and roads, the factor stays 1 and he is pushed as on the
        // level.
        SlopeAngle = 40.f;
    }
}

void SoldierMotor::Footsteps(float dt) {
    AudioSource* steps = FootStepsSource.Get();
    if (!steps) return;
    // Pitch and volume rise with speed: at 2 the pitch is 0.9 and the volume 0.07. A man in a
    // formation takes the formation's speed for both.
    if (Speed > 0.1f) {
        const FormationMotor* formation = InFormation ? FromFormationMotor.Get() : nullptr;
        if (formation) {
            steps->Pitch = std::clamp(0.25f * formation->Speed, 0.f, 10.f) + 0.4f;
            steps->Volume = std::clamp(0.02f * formation->Speed, 0.f, 10.f) + 0.03f;
            if (!steps->IsPlaying()) steps->Play();
        } else if (steps->IsPlaying()) {
            steps->Pitch = 0.25f * Speed + 0.4f;
            steps->Volume = 0.02f * Speed + 0.03f;
        } else {
            // Starts with the values last set, perhaps faded almost to nothing; the next step
            // adjusts them to his speed.
            steps->Play();
        }
        return;
    }
    // When he stops, the sound fades by 1 per second and is paused only when nearly silent, which
    // avoids an abrupt cut.
    if (steps->Volume > 0.01f) steps->Volume -= dt;
    else if (steps->IsPlaying()) steps->Pause();
}

// True on each call that completes the count: with 30, 29 calls return false and the thirtieth
// true. All states share the counter, so someone leaving state 4 with 50 counted steps gets his
// next goal at once.
bool SoldierMotor::CountGoalUpdate(int every) {
    if (++framecounter <= every - 1) return false;
    framecounter = 0;
    return true;
}

// Pushes along his facing with k times the step time, the slope factor to the power n and
// SpeedMultiplier. With k 16000, a step of 0.02 and a multiplier of 1 that is 320 on the level; on
// a climb with factor 1.5 and n 2 it is 720. A direction of -1 pushes him backwards.
void SoldierMotor::Push(float k, int n, float dt, float direction) {
    float slope = 1.f;
    for (int i = 0; i < n; ++i) slope *= SlopeFactor;
    HumanRigidBody->AddForce(GetTransform().Forward() * (direction * dt * slope * k * SpeedMultiplier));
}

void SoldierMotor::StateAction(float dt) {
    // Handled before the formation test, so men in a formation turn to their targets too.
    if (Opmode == 2) {
        Object* target = ReadBrain().TargetMain;
        if (!target) return;
        Transform& t = GetTransform();
        Vector3 aim = target->GetTransform().Position();
        // Aims at a point above the origin of a mounted target, along its own up direction so that
        // it also fits on a slope.
        if (target->Tag == "CavalryS" || target->Tag == "CavalryN") aim += 1.25f * target->GetTransform().Up();
        // Skipped when both points coincide, as LookRotation would then answer with no rotation
        // and swing him round to +z.
        if (aim != t.Position()) t.SetRotation(LookRotation(aim - t.Position()));
        return;
    }
    if (InFormation) return;                   // the formation moves the body

    switch (Opmode) {
    case 0: {
        UpdateOpmode0();
        if (SpeedCurrent > 0.f) {
            const Transform& t = GetTransform();
            // Replaces the velocity instead of adding a force: a SpeedCurrent of 50 gives 1 m a
            // second ahead. The part along -up keeps him on the ground downhill. At 0 the velocity
            // is left alone and gravity acts as usual.
            HumanRigidBody->SetVelocity(t.Forward() * (SpeedCurrent * 0.02f) - t.Up());
        }
        break;
    }
    case 1:
        if (CountGoalUpdate(30)) UpdateOpmode1();
        // The update may just have put him at rest at his post; a further push would move him off
        // it.
        if (Opmode != 1) break;
        if (Defending) {
            // Watched every step: stopping 5 m short, as a follower does, leaves him off his post.
            if (!TakePostIfThere()) Push(16000.f, 2, dt);
        } else if (RelativePosMagnitudeSqr > 25.f) {
            // Returning from water takes a stronger push with the slope counted three times, which
            // helps him up the bank.
            if (ReturningToDryLand) Push(17000.f, 3, dt);
            else Push(16000.f, 2, dt);
        } else if (ReturningToDryLand) {
            // Ends the return. ReturningToDryLand itself is cleared by the next idle tick that
            // finds him above the water.
            GoToStay();
        }
        break;
    case 3:
        if (CountGoalUpdate(30)) {
            if (Officer) UpdateOpmode3Officer();
            else UpdateOpmode3();
        }
        if (Officer) {
            if (RelativePosMagnitudeSqr <= 36.f) {
                GoToStay();
                // The order is used up. Left in place, it would outrank the next waypoint in
                // UpdateOpmode3Officer.
                CommandObjective = nullptr;
            } else {
                Push(16000.f, 2, dt);
            }
        } else if (BayonetCharge) {
            Push(20000.f, 2, dt);
        } else if (Police) {
            // A police officer has to come within 1 m, where others stop at 6 m, because the
            // arrest happens on arrival.
            if (RelativePosMagnitudeSqr <= 1.f) {
                PoliceArrest();
                GoToStay();
            } else {
                Push(16000.f, 2, dt);
            }
        } else if (RelativePosMagnitudeSqr <= 36.f) {
            GoToStay();
        } else {
            Push(16000.f, 2, dt);
        }
        break;
    case 4:
        // Crew posts move little, so their goal is read less often than in the other states.
        if (CountGoalUpdate(Officer ? 45 : 60)) {
            if (Officer) UpdateOpmode4Officer();
            else UpdateOpmode4();
        }
        if (Officer) {
            // An officer stops within 1.5 m of his post, and one who operates a machine gun is not
            // pushed at all.
            if (!OperatingMG && RelativePosMagnitudeSqr > 2.25f) Push(17000.f, 2, dt);
        } else if (RelativePosMagnitudeSqr <= 2.25f) {
            // At the post he takes the rotation of the gun, the parent of his post, at every step.
            // He turns with it when it is aimed, and the facing left by the last goal update is
            // overridden.
            const SoldierAI* brain = FromSoldierAI.Get();
            const Object* post = brain ? brain->CannonCrewPos.Get() : nullptr;
            if (const Object* gun = post ? post->GetTransform().Parent() : nullptr)
                GetTransform().SetRotation(gun->GetTransform().Rotation());
        } else {
            Push(17000.f, 2, dt);
        }
        break;
    case 6: {
        if (Officer) break;
        if (CountGoalUpdate(30)) UpdateOpmode6();
        Animator* animator = HumanAnimator.Get();
        // Keeps him in a ring of 0.6 to 1.6 m around the tree (0.36 and 2.56 squared): further out
        // he walks up, too close he steps back. He does not swing while he moves.
        if (RelativePosMagnitudeSqr > 2.56f || RelativePosMagnitudeSqr < 0.36f) {
            const bool away = RelativePosMagnitudeSqr > 2.56f;
            Push(away ? 15000.f : 13000.f, 3, dt, away ? 1.f : -1.f);
            if (animator) animator->SetBool("AxeSwing", false);
            break;
        }
        SoldierCutTrees* cutter = RefSoldierCutTrees.Get();
        if (!cutter) break;
        // Swinging at no tree fells nothing: the time counts only once he has one.
        if (cutter->TreeSelected) cutter->AxeTime += dt;
        if (cutter->AxeTime >= SoldierCutTrees::ChopSeconds) cutter->TreeFall();
        // Set only if it is not on yet, so the swing in progress is not asked for again at every
        // step.
        if (animator && cutter->TreeSelected && !animator->GetBool("AxeSwing")) animator->SetBool("AxeSwing", true);
        break;
    }
    case 10:
        if (CountGoalUpdate(30)) {
            if (Officer) UpdateOpmode10Officer();
            else UpdateOpmode10();
        }
        // He runs until he is 10 m from the flee point, then waits there in state 10; IdlePanic
        // takes him out of it when morale returns.
        if (RelativePosMagnitudeSqr > 100.f) Push(20000.f, 2, dt);
        break;
    default: break;                            // 5: resting at the post
    }
}

// Hands the brain's chosen citizen to the prison. Success is read from InPrison afterwards, since
// SentToPrison returns nothing.
void SoldierMotor::PoliceArrest() {
    SoldierAI* brain = FromSoldierAI.Get();
    if (!brain || !brain->PoliceOfficerCriminalTarget) return;
    SoldierMotor& citizen = *brain->PoliceOfficerCriminalTarget;
    // Cleared before the attempt, so a refused arrest is not tried again at every step.
    brain->PoliceOfficerCriminalTarget = nullptr;
    citizen.SentToPrison();
    if (!citizen.InPrison) return;             // the prison could not take him
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Citizen Arrested");
}

void SoldierMotor::AlignWeapons() {
    const Quaternion body = GetTransform().Rotation();
    if (!Officer) {
        // The musket follows the body while he aims with a loaded weapon or charges. With the shot
        // gone, in between, it is left to the hands that reload it.
        if (Musket && ((Aiming && MusketLoaded) || (!Aiming && BayonetCharge))) Musket->GetTransform().SetRotation(body);
    } else if (Aiming && !Artillerist && Pistol) {
        Pistol->GetTransform().SetRotation(Math::Euler(GetTransform().EulerAngles() + Vector3(0.f, 1.f, 0.f)));
    }
}

// --- death ----------------------------------------------------------------------------------------

void SoldierMotor::SoldierDeath() {
    // Makes death happen once only. SettleAccounts has no guard of its own, so a second call would
    // count the same death again.
    if (Dead) return;
    // Both calls come while the brain, the parent and the roles are still in place, since they
    // read them to find the right counts and lists.
    SettleAccounts();
    LeaveLists();

    // A corpse.
    GetObject().Tag = "Corpse";
    if (Animator* animator = HumanAnimator.Get()) {
        animator->SetFloat("WalkSpeed", 0.f);
        animator->SetEnabled(false);
    }
    Rigidbody* body = HumanRigidBody.Get();
    // The constraints keep a living body upright; without this the corpse could not topple.
    if (body) body->Constraints = Freeze::None;
    Dead = true;
    // Off the train, so that the body does not ride along.
    if (OnTrain) GetTransform().SetParent(nullptr);
    if (FootStepsSource) FootStepsSource->SetEnabled(false);
    // Only music is cut off here; the last voice of anyone else may end by itself.
    if (Musician && MainAudioSource) MainAudioSource->SetEnabled(false);

    // The brain.
    if (Officer) {
        if (OfficerAI* brain = FromOfficerAI.Get()) {
            if (brain->CommandedByPlayer) Show(brain->DisplayText, false);
            Show(brain->SoldierDetect, false);
            brain->SetEnabled(false);
            brain->StopAllRoutines();
            // A shot he had coming dies with him; the cavalry call he made lapses as it would.
            brain->CancelInvoke("FirePistol");
            brain->CancelInvoke("StartMainTimer");
        }
    } else if (SoldierAI* brain = FromSoldierAI.Get()) {
        // A dead man's bayonet must not go on hitting those who touch it.
        if (BayonetDmgCol && BayonetDmgCol->ActiveSelf()) BayonetDmgCol->SetActive(false);
        if (brain->CommandedByPlayer) Show(brain->DisplayText, false);
        Show(brain->SoldierDetect, false);
        // A dead musician steadies no one: his aura goes, clearing those it marked.
        if (Musician) Show(brain->MusicianDetect, false);
        brain->SetEnabled(false);
        brain->StopAllRoutines();
        // A pending shot, burst, throw or rocket dies with him; the flash and smoke those calls
        // would have put out go out now.
        brain->CancelInvoke();
        Show(MusketFireParticles, false);
        Show(MusketFireSmoke, false);
        Show(MusketSmokeCloudParticles, false);
        if (OnTruck) {
            GetTransform().SetParent(nullptr);
            // On the truck he was carried without physics of his own; now he has to fall.
            if (body) body->IsKinematic = false;   // its constraints went with the corpse above
        }
    }
    // Every dying person gives up the crew place it holds, whatever its role.
    FreeCrewPlace();

    if (HumanStats* sheet = GetComponent<HumanStats>()) sheet->SetEnabled(false);
    // These two delayed calls clear the corpse away later. They are not routines, so
    // StopAllRoutines below leaves them alone; a CancelInvoke on this component after this point
    // would leave the corpse lying for good.
    DestroyDelay();
    // Four seconds give the body time to fall before it is made rigid.
    Invoke("DisablePhysics", 4.f);

    StopRoutine("IdleSpeedTimer");
    // Tips him over about the x axis, which works only because the constraints were lifted above.
    if (body) body->SetAngularVelocity({4.f, 0.f, 0.f});
    StopAllRoutines();
    // Comes last, when nothing more is to be started. Enabling him again would restart the timers,
    // whose ticks then return at once because he is dead.
    SetEnabled(false);
}

// The death's own counts: loyalty, population and deaths. The lists are LeaveLists'.
void SoldierMotor::SettleAccounts() {
    NationManager* nation = NationManager::Instance;
    // The first matching role decides, so one person falls under one branch only. A tourist counts
    // both as a tourist and as a civilian, while a rebel among the civilians costs neither loyalty
    // nor population.
    if (Civilian) {
        if (Tourist) {
            if (TouristManager::Instance) ++TouristManager::Instance->TouristKilledTotal;
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Tourist Killed!");
        }
        if (!Rebel) {
            LoyaltyChange(-0.002f);
            PopulationDown(100.f);
            if (nation) ++nation->CivilianDeathsTotal;
        }
    } else if (Police) {
        LoyaltyChange(-0.0015f);
        PopulationDown(300.f);
    } else if (Rebel) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) --rebels->RebelManpower;
        if (nation) {
            // Read once before the change. The less loyal the nation, the more a dead rebel
            // brings: 0.04 at a loyalty of 0.5, 0.02 at 0.7, 0.01 at 0.85 and 0.002 at 0.95.
            const float loyalty = nation->NationalRegimeLoyalty;
            LoyaltyChange(loyalty < 0.6f ? 0.04f : loyalty < 0.8f ? 0.02f : loyalty < 0.9f ? 0.01f : 0.002f);
        }
        PopulationDown(300.f);
        if (nation) ++nation->RebelDeathsTotal;
    } else if (const SoldierAI* brain = FromSoldierAI.Get(); brain && brain->Faction == 2) {
        // With loyalty below 0.8 a fallen soldier costs 0.001, above it twice as much.
        LoyaltyChange(nation && nation->NationalRegimeLoyalty < 0.8f ? -0.001f : -0.002f);
        PopulationDown(300.f);
        if (nation) ++nation->SoldierDeathsTotal;
    }
}

void SoldierMotor::LeaveAllLists() {
    // The count of civilians below is not covered by the guard in LeaveLists, so the same test is
    // needed here first. After a death the lists are already left and this does nothing.
    if (ListsLeft) return;
    // A sleeper has already taken himself off the civilians at work.
    if (Civilian && Enabled() && CivilianManager::Instance) {
        int& atWork = CivilianManager::Instance->CiviliansDeployed;
        // Held at 0, so a count that is already empty does not turn negative.
        atWork = std::max(0, atWork - 1);
    }
    LeaveLists();
}

void SoldierMotor::LeaveLists() {
    if (ListsLeft) return;
    // Set before the work, because the calls below reach into strongpoints and formations: should
    // one lead back here, it finds the job done and no counter goes down twice.
    ListsLeft = true;
    Object& me = GetObject();
    if (Civilian) {
        // a civilian joined no roll at start
    } else if (Police) {
        if (PoliceManager* police = PoliceManager::Instance) {
            --police->PoliceOfficersDeployed;
            Remove(police->PoliceOfficers, &me);
        }
    } else if (Rebel) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) Remove(rebels->RebelsDeployed, &me);
    } else {
        // Officers pass through here too and may be stationed in a barracks. The national rolls
        // below need a soldier's brain, which fits the start, where officers joined none.
        if (ArmyBarracksControl* barracks = RefArmyBarracksControl.Get()) Remove(barracks->SoldierStationed, &me);
        if (const SoldierAI* brain = FromSoldierAI.Get()) {
            if (brain->Faction == 2) {
                if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
                    --regime->SoldiersDeployedTotal;
                    if (auto* list = RegionList(*regime, Region)) Remove(*list, &me);
                }
            } else if (const NeighbourTally tally = NeighbourTallyOf(brain->Faction); tally.Soldiers) {
                --*tally.Soldiers;
                Remove(*tally.SoldiersDeployed, &me);
            }
        }
    }

    // The player's own lists apply to every role, so this stands outside the branches above.
    SoldierManager* squad = SoldierManager::Instance;
    if (squad) {
        Remove(squad->SoldiersNear, &me);
        Remove(squad->SoldiersFollowing, &me);
    }
    // The strongpoint he stood in and the player's command.
    if (Officer) {
        if (const OfficerAI* brain = FromOfficerAI.Get()) {
            if (brain->StrongholdNear && (brain->Faction == 1 || brain->Faction == 2))
                LeaveStrongpoint(brain->Stronghold, brain->Faction == 2);
            if (brain->CommandedByPlayer && squad) Remove(squad->SoldiersCommanded, &me);
        }
    } else if (const SoldierAI* brain = FromSoldierAI.Get()) {
        // Side 2 is listed with the Union soldiers of a strongpoint, every other side with the
        // Confederates. The place has to be left by the same rule by which LeaveStrongpoint
        // chooses the list.
        if (brain->StrongholdNear && brain->Faction > 0) LeaveStrongpoint(brain->Stronghold, brain->Faction == 2);
        if (brain->CommandedByPlayer && squad) Remove(squad->SoldiersCommanded, &me);
    }
    // The formation; its last man dissolves it.
    if (InFormation) {
        if (FormationMotor* formation = FromFormationMotor.Get()) {
            // Done before he is taken off the list, so he no longer hangs on the formation when it
            // is dissolved.
            GetTransform().SetParent(nullptr);
            if (FormationStats* stats = formation->FromFormationStats.Get()) {
                Remove(stats->Soldiers, &me);
                if (stats->Soldiers.empty()) formation->DestroyFormation();
            }
        }
    }
}

void SoldierMotor::LeaveStrongpoint(const ObjectRef& stronghold, bool unionSide) {
    StrongpointControl* point = stronghold ? stronghold->GetComponent<StrongpointControl>() : nullptr;
    if (!point) return;
    Remove(unionSide ? point->UnionSoldiersNear : point->ConfederateSoldiersNear, &GetObject());
    // Must follow the removal, so that the strongpoint is judged without him.
    point->UpdateStrongpoint();
}

// Frees his place so that another can take it. A post held through the brain is looked up first; a
// machine gunner on a vehicle has no such post and is found through his parent.
void SoldierMotor::FreeCrewPlace() {
    const Object& me = GetObject();
    const SoldierAI* brain = FromSoldierAI.Get();
    const OfficerAI* officer = brain ? nullptr : FromOfficerAI.Get();
    const ObjectRef* held = brain ? &brain->CannonCrewPos : officer ? &officer->CannonCrewPos : nullptr;
    if (Object* post = held ? held->Get() : nullptr) {
        // The chain stops at the first gun type that matches. Each new type of crewed gun needs
        // its own link here, or its dead keep their places.
        ClearCrewPlace<CannonControl>(*post, me) || ClearCrewPlace<Gun42PounderControl>(*post, me) ||
            ClearCrewPlace<RocketControl>(*post, me) || ClearCrewPlace<MortarControl>(*post, me) ||
            ClearCrewPlace<GatlingGunControl>(*post, me);
        return;
    }
    if (!OperatingMG) return;
    const Object* parent = GetTransform().Parent();
    // The vehicle is found through the parent, so this has to happen before he is detached below.
    TankAI* vehicle = parent ? parent->GetComponentInParent<TankAI>() : nullptr;
    if (!vehicle || !vehicle->MG_GunnerPresent) return;
    // The vehicle learns of the loss first and halts; then the gunner comes off it and falls under
    // his own physics.
    vehicle->TruckMacgineGunnerDead();
    vehicle->StopAI();
    GetTransform().SetParent(nullptr);
    if (Rigidbody* body = HumanRigidBody.Get()) body->IsKinematic = false;
}

// Between 120 and 179 seconds, as the upper bound of a whole-number draw is left out. The spread
// keeps the dead of one fight from vanishing together.
void SoldierMotor::DestroyDelay() { Invoke("DestroyCorpseIfInvisible", static_cast<float>(Random::Range(120, 180))); }

void SoldierMotor::DisablePhysics() {
    // Gravity and collider have to go together: with the collider alone switched off, the corpse
    // would drop through the ground.
    if (Rigidbody* body = HumanRigidBody.Get()) {
        body->UseGravity = false;
        body->Sleep();
    }
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
}

// The search includes inactive children. A corpse in view gets another full wait, repeated as long
// as it is seen at the moment of the test; one without a renderer is removed at once.
void SoldierMotor::DestroyCorpseIfInvisible() {
    const MeshRenderer* renderer = GetObject().GetComponentInChildren<MeshRenderer>(true);
    if (renderer && renderer->IsVisible()) DestroyDelay();
    else Destroy(&GetObject());
}

// Lays down a body that is still upright: if it leans by 45 degrees or less about both x and z, x
// is set to 90 while the other angles stay. SignedAngle is needed because angles run to 360: a
// lean of 350 is really -10 and counts as upright.
void SoldierMotor::DeathCheckIfFallen() {
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    if (std::fabs(Math::SignedAngle(e.x)) <= 45.f && std::fabs(Math::SignedAngle(e.z)) <= 45.f)
        t.SetEulerAngles({90.f, e.y, e.z});
}

// --- scene data -----------------------------------------------------------------------------------

void SoldierMotor::Describe(TypeInfo<SoldierMotor>& t) {
    using S = SoldierMotor;
    // identity
    t.Field("ID", &S::ID).Field("Name", &S::Name).Field("Female", &S::Female).Field("Age", &S::Age)
        .Field("Height", &S::Height).Field("Weight", &S::Weight).Field("Address", &S::Address)
        .Field("Occupation", &S::Occupation).Field("VisaStamps", &S::VisaStamps).Field("Passphoto", &S::Passphoto)
        .Field("Region", &S::Region).Field("BeardFactor", &S::BeardFactor)
        .Field("ForeignFactionVisaStamps", &S::ForeignFactionVisaStamps);
    // roles
    t.Field("Civilian", &S::Civilian).Field("CivilianInMilitia", &S::CivilianInMilitia).Field("Police", &S::Police)
        .Field("Rebel", &S::Rebel).Field("ShopKeeper", &S::ShopKeeper).Field("ShopNrInBuilding", &S::ShopNrInBuilding)
        .Field("Tourist", &S::Tourist).Field("NightActiveCivilian", &S::NightActiveCivilian)
        .Field("Officer", &S::Officer).Field("HighRankOfficer", &S::HighRankOfficer)
        .Field("Artillerist", &S::Artillerist).Field("ArtilleryOfficer", &S::ArtilleryOfficer)
        .Field("ArtillerySoldier", &S::ArtillerySoldier).Field("Sharpshooter", &S::Sharpshooter).Field("Vexo", &S::Vexo)
        .Field("SMG_Infantry", &S::SMG_Infantry).Field("MG_Infantry", &S::MG_Infantry)
        .Field("AT_Infantry", &S::AT_Infantry).Field("AT_PanzerfaustInfantry", &S::AT_PanzerfaustInfantry)
        .Field("Ski_Infantry", &S::Ski_Infantry).Field("FlagBearer", &S::FlagBearer).Field("Musician", &S::Musician)
        .Field("BanjoType", &S::BanjoType).Field("Sailor", &S::Sailor).Field("Doctor", &S::Doctor)
        .Field("OperatingMG", &S::OperatingMG).Field("OnTruck", &S::OnTruck).Field("OnTrain", &S::OnTrain)
        .Field("CanNotWork", &S::CanNotWork).Field("DesertTraffic", &S::DesertTraffic)
        .Field("InLouisiana", &S::InLouisiana);
    // links
    t.Field("FromSoldierAI", &S::FromSoldierAI).Field("FromOfficerAI", &S::FromOfficerAI)
        .Field("FromFormationMotor", &S::FromFormationMotor).Field("RefArmyBarracksControl", &S::RefArmyBarracksControl)
        .Field("HomeBuilding", &S::HomeBuilding).Field("RefSoldierCutTrees", &S::RefSoldierCutTrees)
        .Field("RefSoldierRoadNavi", &S::RefSoldierRoadNavi).Field("commandingOfficer", &S::commandingOfficer)
        .Field("CommandObjective", &S::CommandObjective).Field("TouchSoldierDetect", &S::TouchSoldierDetect)
        .Field("HumanAnimator", &S::HumanAnimator).Field("HumanRigidBody", &S::HumanRigidBody)
        .Field("MainAudioSource", &S::MainAudioSource).Field("MusketAudioSource", &S::MusketAudioSource)
        .Field("FootStepsSource", &S::FootStepsSource);
    // motion and state
    t.Field("Opmode", &S::Opmode).Field("OpmodeBeforePanic", &S::OpmodeBeforePanic).Field("Morale", &S::Morale)
        .Field("TemperatureFactor", &S::TemperatureFactor).Field("Speed", &S::Speed)
        .Field("SpeedMinPct", &S::SpeedMinPct).Field("SpeedMax", &S::SpeedMax).Field("SpeedCurrent", &S::SpeedCurrent)
        .Field("SpeedMultiplier", &S::SpeedMultiplier).Field("MoveActivity", &S::MoveActivity)
        .Field("RotationSpeed", &S::RotationSpeed).Field("RotationSpeedFactor", &S::RotationSpeedFactor)
        .Field("MotorTimerSeconds", &S::MotorTimerSeconds).Field("RelativePos", &S::RelativePos)
        .Field("RelativePosMagnitudeSqr", &S::RelativePosMagnitudeSqr).Field("SlopeAngle", &S::SlopeAngle)
        .Field("SlopeFactor", &S::SlopeFactor).Field("raycastcounter", &S::raycastcounter)
        .Field("framecounter", &S::framecounter).Field("ReturningToDryLand", &S::ReturningToDryLand)
        .Field("LastDryPosition", &S::LastDryPosition).Field("RallyPoint", &S::RallyPoint)
        .Field("InFormation", &S::InFormation).Field("Defending", &S::Defending)
        .Field("DefendPosition", &S::DefendPosition).Field("Dead", &S::Dead).Field("NearPlayer", &S::NearPlayer)
        .Field("InBunker", &S::InBunker).Field("InPrison", &S::InPrison).Field("RoadNaviOn", &S::RoadNaviOn)
        .Field("Sector", &S::Sector).Field("TimeSpawned", &S::TimeSpawned).Field("TalkingToHuman", &S::TalkingToHuman)
        .Field("FlagBearerNear", &S::FlagBearerNear).Field("NightDetection", &S::NightDetection)
        .Field("RoadNaviModeFrequency", &S::RoadNaviModeFrequency);
    // arms and appearance
    t.Field("Musket", &S::Musket).Field("Bayonet", &S::Bayonet).Field("BayonetDmgCol", &S::BayonetDmgCol)
        .Field("MusketFireSmoke", &S::MusketFireSmoke).Field("MusketFireParticles", &S::MusketFireParticles)
        .Field("MusketSmokeCloudParticles", &S::MusketSmokeCloudParticles).Field("Pistol", &S::Pistol)
        .Field("BeltPistol", &S::BeltPistol).Field("Saber", &S::Saber).Field("BeltSaber", &S::BeltSaber)
        .Field("SkiPoleHandL", &S::SkiPoleHandL).Field("SkiPoleHandR", &S::SkiPoleHandR)
        .Field("SkiPolesOnBack", &S::SkiPolesOnBack).Field("Parachute", &S::Parachute).Field("LeftHand", &S::LeftHand)
        .Field("RightHand", &S::RightHand).Field("BloodSplatterParticles", &S::BloodSplatterParticles)
        .Field("Armature", &S::Armature).Field("SoldierMesh", &S::SoldierMesh)
        .Field("SoldierLOD1MeshRend", &S::SoldierLOD1MeshRend).Field("Aiming", &S::Aiming)
        .Field("MusketLoaded", &S::MusketLoaded).Field("BayonetCharge", &S::BayonetCharge)
        .Field("SaberAttack", &S::SaberAttack);
    // The strings are the keys under which values are stored, so renaming a member must leave its
    // string alone or the stored values no longer find it.
    t.Field("Alert", &S::Alert).Field("InUnderground", &S::InUnderground).Field("CivilianRebel", &S::CivilianRebel)
        .Field("BaseSpeedFactor", &S::BaseSpeedFactor).Field("RefCannonControl", &S::RefCannonControl)
        .Field("RefGun42PounderControl", &S::RefGun42PounderControl);

    // Delayed calls find their method by these strings. Any method named in an Invoke, such as
    // DisablePhysics or ReleaseFromPrison, has to be listed here under exactly that name.
    t.Method("SetRegion", &S::SetRegion).Method("RoadNaviMode", &S::RoadNaviMode)
        .Method("Opmode0", &S::Opmode0).Method("Opmode1", &S::Opmode1).Method("Opmode2", &S::Opmode2)
        .Method("Opmode3", &S::Opmode3).Method("Opmode4", &S::Opmode4).Method("Opmode6", &S::Opmode6)
        .Method("Opmode10", &S::Opmode10).Method("StopAiming", &S::StopAiming).Method("Jump", &S::Jump)
        .Method("ManDefenses", &S::ManDefenses).Method("SoldierDeath", &S::SoldierDeath).Method("LeaveAllLists", &S::LeaveAllLists)
        .Method("FreezeEffect", &S::FreezeEffect)
        .Method("GetName", &S::GetName).Method("GetFemaleNameDelayed", &S::GetFemaleNameDelayed)
        .Method("SetVisaStamps", &S::SetVisaStamps).Method("SoldierTouched", &S::SoldierTouched)
        .Method("DisplayTextOff", &S::DisplayTextOff).Method("SentToPrison", &S::SentToPrison)
        .Method("ReleaseFromPrison", &S::ReleaseFromPrison).Method("ArrestedRebelLoyalist", &S::ArrestedRebelLoyalist)
        .Method("ArrestedOnSuspicionOfForeignLoyalty", &S::ArrestedOnSuspicionOfForeignLoyalty)
        .Method("ArrestedOnSeriousSuspicionOfForeignLoyalty", &S::ArrestedOnSeriousSuspicionOfForeignLoyalty)
        .Method("DestroyDelay", &S::DestroyDelay).Method("DisablePhysics", &S::DisablePhysics)
        .Method("DestroyCorpseIfInvisible", &S::DestroyCorpseIfInvisible)
        .Method("DeathCheckIfFallen", &S::DeathCheckIfFallen);
    // The same holds for the two timers, which OnEnable, OnStart and SoldierDeath start or stop by
    // name.
    t.Routine("IdleSpeedTimer", &S::IdleSpeedTimer).Routine("ColdTimer", &S::ColdTimer);
}

REGISTER_COMPONENT(SoldierMotor);
