/*
 * Runs the launch site from a two-second loop that switches the staff and the launch panel by the
 * player's distance and now and then fills an empty pad. A launch comes from the panel's button
 * through SpaceManager: StartLaunchCountdown takes the money, notes the payload and starts a
 * one-second routine that leads to RocketLiftoff. That routine does not end by itself; the panel
 * stops it once the payload is recorded, and ReadyForNextRocket stops it and resets the launch
 * state when a new rocket arrives.
 */
#include "nation/SpaceCenterControlRoom.h"

#include <string>

#include "air/GuidedMissileControl.h"
#include "frame/QuickTextUI.h"
#include "government/CivilianManager.h"
#include "government/NationalBankManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/PeopleSwitch.h"
#include "nation/SpaceCenterUI.h"
#include "nation/SpaceLaunchPadControl.h"
#include "nation/SpaceManager.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {

constexpr float SiteSqr = 62500.f;             // 250 m
constexpr float RoomSqr = 100.f;               // 10 m
// At one check every 2 s, an empty pad waits 100 checks on average, about 200 s.
constexpr float ImportChance = 0.01f;          // per check with the pad empty
constexpr float ScientistShare = 0.6f;
const Quaternion Upright(1.f, 0.f, 0.f, 0.f);

void ColorLine(const std::string& text) {
    if (QuickTextUI* messages = QuickTextUI::Instance) messages->SetColorText(text);
}

SpaceLaunchPadControl* Pad() {
    SpaceManager* space = SpaceManager::Instance;
    return space ? space->RefSpaceLaunchPadControl.Get() : nullptr;
}

} // namespace

void SpaceCenterControlRoom::OnStart() {
    // LaunchCountdown itself is counted down, so its starting value is kept here for
    // ReadyForNextRocket to restore.
    countdownStart = LaunchCountdown;
    StartRoutine("MainTimer");
}

Routine SpaceCenterControlRoom::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckSite();
        CheckRoom();
        SpaceLaunchPadControl* pad = Pad();
        // The draw stands last, so no random number is used while there is no pad or a rocket
        // still exists.
        if (pad && !pad->HoldsRocket() && Random::Value() < ImportChance) pad->SpawnNewRocket();
    }
}

// PlayerInArea holds the last answer, so the staff are switched once per arrival or departure and
// not at each check. Spawning stands before the early return, so staff added to WorkersSimulated
// while the player is already on the site are made at the next check.
void SpaceCenterControlRoom::CheckSite() {
    if (people_switch::PlayerWithin(GetTransform().Position(), SiteSqr)) {
        SpawnSimulatedWorkers();
        if (PlayerInArea) return;
        PlayerInArea = true;
        EnableWorkers();
    } else if (PlayerInArea) {
        PlayerInArea = false;
        DisableWorkers();
    }
}

// This too acts on the crossing only. A panel closed with its back button while the player stays
// in the room is therefore not reopened here until he has left and come in again.
void SpaceCenterControlRoom::CheckRoom() {
    SpaceCenterUI* panel = SpaceCenterUI::Instance;
    if (people_switch::PlayerWithin(GetTransform().Position(), RoomSqr)) {
        if (PlayerNear) return;
        PlayerNear = true;
        if (!panel) return;
        panel->RestartRoutine("MainTimer");
        Show(panel->SpaceCenterControlRoomMainUI, true);
        // The panel's routine waits a second before its first refresh, so the readouts are brought
        // up to date here at once.
        panel->UpdateSpaceCenterUI();
    } else if (PlayerNear) {
        PlayerNear = false;
        if (!panel) return;
        panel->StopRoutine("MainTimer");
        Show(panel->SpaceCenterControlRoomMainUI, false);
    }
}

// Each place is drawn separately: below 0.6 it becomes a scientist, otherwise military police, so
// 10 places give about 6 and 4. A place whose manager, template or position is missing makes
// nobody.
void SpaceCenterControlRoom::SpawnSimulatedWorkers() {
    const CivilianManager* civilians = CivilianManager::Instance;
    const RegimeManager* regime = RegimeManager::Instance;
    for (int i = 0; i < WorkersSimulated; ++i) {
        if (Random::Value() < ScientistShare) {
            if (civilians) SpawnWorker(civilians->CivilianScientistT1, ScientistSpawnPositions);
        } else if (regime) {
            SpawnWorker(regime->PoliceMGRegimeMPT1, SecurityMPSpawnPositions);
        }
    }
    // CheckSite calls this every 2 s while the player is on the site; clearing the count keeps the
    // same staff from being made again.
    WorkersSimulated = 0;
}

void SpaceCenterControlRoom::SpawnWorker(const TemplateRef& person, const std::vector<ObjectRef>& posts) {
    if (posts.empty() || !person) return;
    // The index relies on Random::Range leaving out its upper bound; the empty list has already
    // been turned away above.
    const ObjectRef& at = posts[static_cast<std::size_t>(Random::Range(0, static_cast<int>(posts.size())))];
    if (!at) return;
    Object* made = Instantiate(person, at->GetTransform().Position(), Upright);
    SoldierMotor* motor = made ? made->GetComponent<SoldierMotor>() : nullptr;
    if (!motor) return;
    Worker = made;
    WorkersSpawned.emplace_back(motor);
}

void SpaceCenterControlRoom::EnableWorkers() { people_switch::SwitchOn(WorkersSpawnedDisabled, WorkersSpawned); }

void SpaceCenterControlRoom::DisableWorkers() { people_switch::SwitchOff(WorkersSpawned, WorkersSpawnedDisabled); }

// The checks all come before the payment, so a false result leaves the bank as it was. Payload 0
// is free and needs no bank.
bool SpaceCenterControlRoom::StartLaunchCountdown() {
    const SpaceCenterUI* panel = SpaceCenterUI::Instance;
    SpaceManager* space = SpaceManager::Instance;
    if (!panel || !space) return false;
    const int type = panel->PayloadType;
    if (type < 0 || type >= PayloadTypes) return false;
    if (type > 0) {
        NationalBankManager* bank = NationalBankManager::Instance;
        if (!bank) return false;
        const float price = SpaceCenterUI::PriceOf(type);
        // The balance must exceed the price: with a price of 100, exactly 100 Dinars is refused.
        if (!(bank->Dinars > price)) return false;
        bank->Dinars -= price;
    }
    // Copied at the press, because the player can still change the panel's choice during the
    // countdown.
    PayloadLaunched = type;
    StartRoutine("LaunchCountDownTimer");
    return true;
}

// The count drops before it is announced: a start of 3 shows 2, then 1, and lifts off on the third
// second. The loop goes on afterwards, and RocketLiftedOff keeps the lift-off from being repeated.
Routine SpaceCenterControlRoom::LaunchCountDownTimer() {
    for (;;) {
        co_await Wait(1.f);
        --LaunchCountdown;
        if (LaunchCountdown >= 1) {
            ColorLine("Countdown: " + std::to_string(LaunchCountdown));
        } else if (!RocketLiftedOff) {
            RocketLiftedOff = true;
            RocketLiftoff();
            ColorLine("Liftoff!!");
        }
    }
}

// Enables the rocket's guidance first, then gravity, fire, smoke and engine sound. The rigid body
// and the engine sound may be missing; without a rocket nothing is touched.
void SpaceCenterControlRoom::RocketLiftoff() {
    SpaceLaunchPadControl* pad = Pad();
    GuidedMissileControl* rocket = pad ? pad->RefGuidedMissileControl.Get() : nullptr;
    if (!rocket) return;
    rocket->SetEnabled(true);
    if (Rigidbody* body = rocket->MissileRigidbody.Get()) body->UseGravity = true;
    Show(rocket->RocketFireParticles, true);
    Show(rocket->RocketSmokeParticles, true);
    if (AudioSource* engine = rocket->RocketEngineSource.Get()) engine->SetEnabled(true);
}

// Called by the pad once the new rocket is in place. Stopping the timer matters: left running, it
// would count the new rocket down from the restored start and lift it off without a payment.
void SpaceCenterControlRoom::ReadyForNextRocket() {
    StopRoutine("LaunchCountDownTimer");
    LaunchCountdown = countdownStart;
    RocketLiftedOff = false;
    PayloadLaunched = -1;
}

void SpaceCenterControlRoom::Describe(TypeInfo<SpaceCenterControlRoom>& t) {
    using C = SpaceCenterControlRoom;
    t.Field("PlayerNear", &C::PlayerNear)
        .Field("PlayerInArea", &C::PlayerInArea)
        .Field("LaunchCountdown", &C::LaunchCountdown)
        .Field("RocketLiftedOff", &C::RocketLiftedOff)
        .Field("PayloadLaunched", &C::PayloadLaunched)
        .Field("WorkersSimulated", &C::WorkersSimulated)
        .Field("WorkersSpawned", &C::WorkersSpawned)
        .Field("WorkersSpawnedDisabled", &C::WorkersSpawnedDisabled)
        .Field("Worker", &C::Worker)
        .Field("ScientistSpawnPositions", &C::ScientistSpawnPositions).NoNullItems()
        .Field("SecurityMPSpawnPositions", &C::SecurityMPSpawnPositions).NoNullItems();
    t.Method("RocketLiftoff", &C::RocketLiftoff)
        .Method("CheckSite", &C::CheckSite)
        .Method("CheckRoom", &C::CheckRoom)
        .Method("SpawnSimulatedWorkers", &C::SpawnSimulatedWorkers)
        .Method("EnableWorkers", &C::EnableWorkers)
        .Method("DisableWorkers", &C::DisableWorkers)
        .Method("ReadyForNextRocket", &C::ReadyForNextRocket);
    // These names must match the strings given to StartRoutine and StopRoutine, including the
    // panel's call that stops the countdown.
    t.Routine("MainTimer", &C::MainTimer).Routine("LaunchCountDownTimer", &C::LaunchCountDownTimer);
}

REGISTER_COMPONENT(SpaceCenterControlRoom);
