/*
 * Steers a vehicle along the road graph by turning its body once a second and leaving the thrust
 * to the motor. OnStart settles the first node and whether the vehicle's brain stays on; from then
 * on MainTimer runs CheckRoadWaypoint, then CheckPlayerDistance. RoadwaypointFront and
 * RoadwaypointRear carry the route between passes: SelectWaypoint moves them, and SetNewDirection
 * turns the body to the front node and sets or clears the motor's RoadNaviReversing. A car radio
 * takes a slot in the MusicManager shared by all vehicles, and MusicTimer gives it back.
 */
#include "rivals/RoadNavi.h"

#include "frame/MusicManager.h"
#include "frame/SoundClipsQuelmira.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {
constexpr float StartNodeRange = 50.f;
// Compared with squared 3D distances, so a difference in height counts towards the 10 m.
constexpr float NodeReachedSqr = 100.f;        // 10 m
constexpr float StuckSpeed = 1.f;              // m/s
constexpr float RadioRangeSqr = 22500.f;       // 150 m
constexpr double RadioAfter = 60.0;            // s of game time
constexpr int HomeNation = 2;

// Falls back on the static PlayerPos while the player has no object, so the distance tests still
// have a point to measure from.
Vector3 PlayerBody() {
    if (const Object* player = PlayerMotor::Player.Get()) return player->GetTransform().Position();
    return PlayerMotor::PlayerPos;
}

bool AtWarWith(int faction) { return MinistryOfForeignAffairsManager::CheckFactionWarState(faction); }
} // namespace

// Fills in only the references left unset, so a motor or brain assigned beforehand wins over the
// control's.
void RoadNavi::OnCreate() {
    if (const TankControl* tank = RefTankControl.Get()) {
        if (!RefTankMotor) RefTankMotor = tank->RefTankMotor;
        if (!RefTankAI) RefTankAI = tank->RefTankAI;
    }
}

// Enabled again by its pool, the driver's one timer starts afresh.
void RoadNavi::OnEnable() { RestartRoutine("MainTimer"); }

void RoadNavi::OnStart() {
    TankControl* tank = RefTankControl.Get();
    TankAI* brain = RefTankAI.Get();
    if (Civilian) {
        // Joined before the search for a road, so a civilian that finds no node is still in the
        // pool's list.
        if (VehicleManager* pool = VehicleManager::Instance) pool->AddVehicle(*this);
        CheckForAnyRoadWaypointNear();
        // Off the road a civilian keeps its brain, and its timer for the pool's recall.
        if (!StartRoadWaypointFound) return;
        if (brain) brain->SetEnabled(false);
        SetNewDirection();
        // OnEnable may already have the loop running; the test keeps it from being started a
        // second time.
        if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
        return;
    }
    CheckForAnyRoadWaypointNear();
    // Comes before the no-road exit, so a military pickup gets its crew whether or not it finds a
    // road.
    if (MilitaryPickupAPC && brain) brain->SpawnSoldierCrew();
    if (!StartRoadWaypointFound) {
        // No road here: the vehicle drives by its brain.
        if (TankMotor* motor = RefTankMotor.Get()) motor->UsingRoadNavi = false;
        SetEnabled(false);
        return;
    }
    SetNewDirection();
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
    // Any one of the four flags keeps the brain on along the road. A vehicle without a TankControl
    // counts as unarmed.
    const bool armed = tank && (tank->PickupZU23 || tank->Tank || tank->BMP1 || tank->PickupS5UB16);
    if (!armed && brain) brain->SetEnabled(false);
}

// A search that finds nothing changes neither the front node nor the flag, and OnStart reads the
// flag to choose between road and brain.
void RoadNavi::CheckForAnyRoadWaypointNear() {
    if (RoadwaypointFront) {                   // its pool has set it on its way
        StartRoadWaypointFound = true;
        return;
    }
    const RoadManager* roads = RoadManager::Instance;
    RoadControl* start = roads ? roads->StartRoadWaypoint(Body().Position(), StartNodeRange) : nullptr;
    if (!start) return;
    RoadwaypointFront = start;
    StartRoadWaypointFound = true;
}

// Positions and headings are taken from the control's transform when there is one, so the driver
// may sit on another object than the vehicle it turns.
Transform& RoadNavi::Body() { return RefTankControl ? RefTankControl->GetTransform() : GetTransform(); }

Routine RoadNavi::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // A disabled driver skips the pass but keeps its loop, and carries on at the next tick
        // after it is enabled.
        if (!IsActiveAndEnabled()) continue;
        CheckRoadWaypoint();
        CheckPlayerDistance();
        // The border pass holds for one tick. Without this reset, a vehicle let through once would
        // skip the rules at every later border.
        IgnoreBorderCrossing = false;
        // Tested after the work, so a wreck still gets one full pass, with its chance of recall to
        // the pool, before the loop ends.
        if (const TankControl* tank = RefTankControl.Get(); tank && tank->Destroyed) co_return;
    }
}

void RoadNavi::CheckRoadWaypoint() {
    SetNewDirection();
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const Vector3 d = front->GetTransform().Position() - Body().Position();
    // Exactly 10 m counts as reached.
    if (glm::dot(d, d) > NodeReachedSqr) return;
    SelectWaypoint();
    const TankControl* tank = RefTankControl.Get();
    AudioSource* source = tank ? tank->TankCannonSource.Get() : nullptr;
    const SoundClipsQuelmira* clips = SoundClipsQuelmira::Instance;
    // One arrival in twenty squeals, and about two in three of those use the short clip. The draw
    // comes last, after the source and clips are known to exist.
    if (!source || !clips || Random::Value() >= 0.05f) return;
    source->PlayOneShot(Random::Value() < 0.65f ? clips->CarBrakeSkidShort : clips->CarBrakeSkidLong);
}

void RoadNavi::SetNewDirection() {
    if (!RoadwaypointFront) return;
    Transform& body = Body();
    const Vector3 to = RoadwaypointFront->GetTransform().Position() - body.Position();
    // Directly above or below the node there is no bearing to take, so the old heading stays.
    if (to.x == 0.f && to.z == 0.f) return;
    // The angle runs from +z towards +x: a node 10 m away along +x gives 90 degrees, and the added
    // draw makes it 92 to 95.
    float yaw = glm::degrees(std::atan2(to.x, to.z)) + Random::Range(2.f, 5.f);
    TankMotor* motor = RefTankMotor.Get();
    const Rigidbody* rb = motor ? motor->TankRigidbody.Get() : nullptr;
    // Without a rigidbody the speed reads 0, which the next test takes as stuck.
    Speed = rb ? glm::length(rb->Velocity()) : 0.f;
    if (motor && Speed < StuckSpeed) {
        // Stuck against something: back up on a turned heading until a draw ends it.
        if (body.Position().y >= 1.f) {
            motor->RoadNaviReversing = true;
            // With the first draw this puts the heading 18 to 29 degrees off the node. Below a
            // height of 1 there is neither turn nor reversing.
            yaw += Random::Range(16.f, 24.f);
        } else {
            motor->RoadNaviReversing = false;
        }
    }
    // Also applies to a flag set just above, so about 7 in 10 stuck updates leave the motor
    // reversing. A vehicle moving again keeps reversing until this draw succeeds.
    if (motor && Random::Value() < 0.3f) motor->RoadNaviReversing = false;
    const Vector3 e = body.EulerAngles();
    body.SetEulerAngles({e.x, yaw, e.z});
}

// Dereferences the brain unchecked; SelectWaypoint rules out a missing one before it calls.
bool RoadNavi::MayCross(const RoadControl& border) const {
    const TankAI* brain = RefTankAI.Get();
    // A vehicle of nation 2 at a border node of nation 3 passes only during war with 3; a border
    // node of nation 2 lets it through at any time.
    if (brain->Faction == HomeNation) return border.Faction == HomeNation || AtWarWith(border.Faction);
    // A foreign military pickup keeps out while its nation is at peace with the home nation.
    return !(RefTankControl && MilitaryPickupAPC && !AtWarWith(brain->Faction));
}

void RoadNavi::SelectWaypoint() {
    // Runs at most twice: a granted crossing sets IgnoreBorderCrossing and goes round again, and
    // the second round then skips the border test.
    for (;;) {
        RoadControl* front = RoadwaypointFront.Get();
        if (!front) return;
        // Stands before the border test, so a tanker turns into the terminal branch without being
        // asked for its side.
        if (const TankControl* tank = RefTankControl.Get(); tank && tank->OilTankerTruck && front->OilTruckTerminalRoad) {
            RoadwaypointRear = front;
            RoadwaypointFront = front->OilTruckTerminalRoad;
            SetNewDirection();
            return;
        }
        if (front->BorderCrossing && !IgnoreBorderCrossing) {
            if (!RefTankAI) return;            // no side, no crossing
            if (MayCross(*front)) {
                IgnoreBorderCrossing = true;
                continue;
            }
            // Back the way it came; before its first step it has none and waits at the border.
            if (!RoadwaypointRear) return;
            RoadwaypointFront = RoadwaypointRear;
            SetNewDirection();
            return;
        }
        // RandomStep changes both node references in place. When it makes no step, the heading of
        // this pass stands and the next tick tries again.
        if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
        return;
    }
}

void RoadNavi::CheckPlayerDistance() {
    VehicleManager* pool = VehicleManager::Instance;
    if (!pool) return;
    const Vector3 d = Body().Position() - PlayerBody();
    const float sqr = glm::dot(d, d);
    // Both sides are squares, which spares the root. A vehicle handed back returns at once and
    // gets no radio draw.
    if (sqr >= pool->ReturnToPoolRange * pool->ReturnToPoolRange) {
        pool->ReturnVehicleToPool(*this);
        return;
    }
    AudioSource* speaker = CarSpeakerAudioSource.Get();
    MusicManager* music = MusicManager::Instance;
    // At 2% a second, a car that meets the other conditions waits about 50 seconds on average for
    // its radio.
    if (!speaker || speaker->IsPlaying() || !music || Random::Value() >= 0.02f) return;
    if (!World::Current || World::Current->Now() <= RadioAfter || sqr >= RadioRangeSqr) return;
    // One radio plays at a time. A slot whose source is gone counts as free even if the flag is
    // still set.
    if (music->CarMusicAudioSource && music->CarSpeakerMusicPlaying) return;
    const SoundClipsQuelmira* clips = SoundClipsQuelmira::Instance;
    if (!clips || clips->CarSpeakerMusic.empty()) return;
    speaker->Clip = clips->CarSpeakerMusic[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips->CarSpeakerMusic.size())))];
    speaker->Play();
    music->CarSpeakerMusicPlaying = true;
    music->CarMusicAudioSource = speaker;
    RestartRoutine("MusicTimer");
}

Routine RoadNavi::MusicTimer() {
    for (;;) {
        co_await Wait(4.f);
        MusicManager* music = MusicManager::Instance;
        AudioSource* speaker = CarSpeakerAudioSource.Get();
        // Only the speaker that holds the slot may free it, so this loop cannot release music
        // another car has started. The slot can stay taken up to 4 s after the clip ends.
        if (!music || !speaker || music->CarMusicAudioSource.Get() != speaker || speaker->IsPlaying()) continue;
        music->CarSpeakerMusicPlaying = false;
        music->CarMusicAudioSource = Ref<AudioSource>();
        co_return;
    }
}

void RoadNavi::Describe(TypeInfo<RoadNavi>& t) {
    using R = RoadNavi;
    t.Field("Civilian", &R::Civilian)
        .Field("MilitaryPickupAPC", &R::MilitaryPickupAPC)
        .Field("RoadwaypointFront", &R::RoadwaypointFront)
        .Field("RoadwaypointRear", &R::RoadwaypointRear)
        .Field("StartRoadWaypointFound", &R::StartRoadWaypointFound)
        .Field("RefTankControl", &R::RefTankControl)
        .Field("RefTankMotor", &R::RefTankMotor)
        .Field("RefTankAI", &R::RefTankAI)
        .Field("Speed", &R::Speed)
        .Field("IgnoreBorderCrossing", &R::IgnoreBorderCrossing)
        .Field("CarSpeakerAudioSource", &R::CarSpeakerAudioSource);
    // The timers are started by name, so these strings must match the ones passed to StartRoutine
    // and RestartRoutine.
    t.Routine("MainTimer", &R::MainTimer)
        .Routine("MusicTimer", &R::MusicTimer)
        .Method("CheckRoadWaypoint", &R::CheckRoadWaypoint)
        .Method("SetNewDirection", &R::SetNewDirection)
        .Method("SelectWaypoint", &R::SelectWaypoint)
        .Method("CheckPlayerDistance", &R::CheckPlayerDistance)
        .Method("CheckForAnyRoadWaypointNear", &R::CheckForAnyRoadWaypointNear);
}

REGISTER_COMPONENT(RoadNavi);
