/*
 * Moves the player into and out of the active aircraft, keeps both sides' fighter strength up and
 * creates bombers on request. One routine compares each side's list with the size it had at start
 * and adds a fighter when it is short. Each spawn method appends to the same per-side lists, so
 * bombers count towards that strength too. Boarding and leaving both work on ActiveAirplane and
 * mirror each other's changes to the player's body, capsule and flags.
 */
#include "air/AirplaneManager.h"

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneMotor.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

AirplaneManager* AirplaneManager::Instance = nullptr;

namespace {

constexpr float ReplacementPeriod = 30.f;
constexpr float MarkLife = 60.f;
constexpr float BomberCooldown = 60.f;
constexpr float SeatedCapsule = 0.8f, StandingCapsule = 1.8f;
constexpr float LeaveOffset = 5.f;

// Gives null for an empty reference as well as for an object without the component, so callers
// need only one test.
AirplaneControl* ControlOf(const ObjectRef& airplane) { return airplane ? airplane->GetComponent<AirplaneControl>() : nullptr; }

void SetCapsule(PlayerMotor& player, float height) {
    if (auto* capsule = player.GetComponent<CapsuleCollider>()) capsule->Height = height;
}

// Returns null when the location or the prefab is missing, and the callers then leave their lists
// and flags untouched. With a pitch of 0 the location's full rotation is used; otherwise only its
// heading is kept. A pitch of -15 at a location turned to 90 gives the angles (-15, 90, 0),
// whatever the location's own tilt.
Object* SpawnAt(const TemplateRef& prefab, const ObjectRef& location, float pitch) {
    if (!location || !prefab.Prototype) return nullptr;
    const Transform& at = location->GetTransform();
    const Quaternion rotation = pitch == 0.f ? at.Rotation() : Math::Euler({pitch, at.EulerAngles().y, 0.f});
    return Instantiate(prefab, at.Position(), rotation);
}

} // namespace

void AirplaneManager::OnCreate() { Instance = this; }

// The list sizes at this moment become the strength to hold; later additions do not raise it. A
// side that starts with an empty list gets 0, and the timer then spawns nothing for it.
void AirplaneManager::OnStart() {
    StartCountAirplanesFIN = static_cast<int>(AirplanesFIN.size());
    StartCountAirplanesRUS = static_cast<int>(AirplanesRUS.size());
    StartRoutine("MainTimer");
}

void AirplaneManager::OnDestroy() {
    // If a newer manager has already taken over Instance, destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

Routine AirplaneManager::MainTimer() {
    for (;;) {
        // Waits before the first check, so no replacement comes in the first 30 seconds.
        co_await Wait(ReplacementPeriod);
        // Wrecks leave their list when they are removed; fighters only are replaced, one a side.
        std::erase_if(AirplanesFIN, [](const ObjectRef& a) { return !a; });
        // Empty references must go before the sizes are compared, or lost aircraft would still
        // count as present.
        std::erase_if(AirplanesRUS, [](const ObjectRef& a) { return !a; });
        // At most one fighter per side and pass: a side that started with 6 and has 4 left needs
        // two passes, 30 seconds apart, to be full again. A bomber added meanwhile fills one of
        // those places.
        if (static_cast<int>(AirplanesFIN.size()) < StartCountAirplanesFIN) SpawnAirplaneFinnish();
        if (static_cast<int>(AirplanesRUS.size()) < StartCountAirplanesRUS) SpawnAirplaneRussian();
    }
}

// --- boarding and leaving ------------------------------------------------------------------------

void AirplaneManager::EnterPlane() {
    PlayerMotor* player = PlayerMotor::Instance;
    AirplaneControl* plane = ControlOf(ActiveAirplane);
    // All conditions are checked before anything changes, so a refused boarding leaves the player
    // as he was.
    if (!player || !plane || plane->Destroyed) return;
    Transform& body = player->GetTransform();
    body.SetParent(&plane->GetObject(), false);
    // Placed after parenting, in world coordinates; without a seat object the aircraft's own
    // origin serves. The zero local angles that follow line the body up with the aircraft.
    body.SetPosition(plane->PilotPosition ? plane->PilotPosition->GetTransform().Position() : plane->GetTransform().Position());
    body.SetLocalEulerAngles({0.f, 0.f, 0.f});
    // A kinematic body is not moved by forces or gravity, which would otherwise pull the player
    // away from his seat.
    if (player->PlayerRigidbody) player->PlayerRigidbody->IsKinematic = true;
    SetCapsule(*player, SeatedCapsule);

    player->Flying = true;
    plane->PlayerInPlane = true;
    if (plane->RefAirplaneAI) plane->RefAirplaneAI->PlayerTakeOverControls();
    AirplaneMotor* motor = plane->RefAirplaneMotor.Get();
    if (motor && motor->EngineAudioSource && SoundClips::Instance)
        motor->EngineAudioSource->PlayOneShot(SoundClips::Instance->AirplaneEngineStart);
    plane->EngineStart();
    // With the player at the controls there is no crew left to bail out. The next line undoes the
    // mark ExitPlane sets, for an aircraft that is boarded again.
    plane->Crew = 0;
    plane->PlayerLeftPlane = false;
}

void AirplaneManager::ExitPlane() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    AirplaneControl* plane = ControlOf(ActiveAirplane);
    Transform& body = player->GetTransform();
    // Detaches first, so that the position and angles set below no longer depend on the aircraft.
    body.SetParent(nullptr, true);
    if (plane) {
        const Transform& t = plane->GetTransform();
        body.SetPosition(t.Position() + t.Right() * LeaveOffset);
        // Only the heading is taken over, so the player stands upright beside a banked or pitched
        // aircraft.
        body.SetEulerAngles({0.f, t.EulerAngles().y, 0.f});
    }
    if (player->PlayerRigidbody) player->PlayerRigidbody->IsKinematic = false;
    SetCapsule(*player, StandingCapsule);

    player->Flying = false;
    if (player->CloudCam) player->CloudCam->GetObject().SetActive(true);
    // The player's own state is restored even when the aircraft is gone; only the aircraft's part
    // is skipped.
    if (!plane) return;
    plane->PlayerInPlane = false;
    plane->EngineStop();
    plane->PlayerLeftPlane = true;
}

// --- new aircraft ----------------------------------------------------------------------------------

void AirplaneManager::SpawnAirplaneFinnish() {
    // The new fighter joins the list the timer counts, which closes the gap that caused the spawn.
    Object* made = SpawnAt(FokkerXXI, AirplaneSpawnLocationFIN, -15.f);
    if (!made) return;
    Airplane = ObjectRef(made);
    AirplanesFIN.push_back(Airplane);
}

void AirplaneManager::SpawnAirplaneRussian() {
    Object* made = SpawnAt(PolikarpovI16, AirplaneSpawnLocationRUS, -20.f);
    if (!made) return;
    Airplane = ObjectRef(made);
    AirplanesRUS.push_back(Airplane);
}

void AirplaneManager::SpawnBomberFinnish() {
    if (CooldownFinnishBomberSpawn) return;
    Object* made = SpawnAt(TupolevSB2FIN, BomberSpawnLocationFIN, 0.f);
    if (!made) return;
    Airplane = ObjectRef(made);
    AirplanesFIN.push_back(Airplane);
    // Set only after a bomber was really made, so a failed attempt can be repeated at once. The
    // reset is called by name, which has to match the one registered in Describe.
    CooldownFinnishBomberSpawn = true;
    Invoke("FinnishBomberSpawnCooldownStop", BomberCooldown);
}

// Unlike the Finnish bomber, this one has no cooldown: each call that finds its location and
// prefab adds an aircraft.
void AirplaneManager::SpawnBomberRussian() {
    Object* made = SpawnAt(TupolevSB2RUS, BomberSpawnLocationRUS, 0.f);
    if (!made) return;
    Airplane = ObjectRef(made);
    AirplanesRUS.push_back(Airplane);
}

void AirplaneManager::FinnishBomberSpawnCooldownStop() { CooldownFinnishBomberSpawn = false; }

// --- the air-support mark ------------------------------------------------------------------------------

// Each flare schedules its own end: a later flare does not put off the end of an earlier one.
void AirplaneManager::DelayMarkPosNull() { Invoke("MarkPosNull", MarkLife); }

void AirplaneManager::MarkPosNull() { PlayerMarkPosActive = false; }

// The strings are the names under which members are reached: Invoke and StartRoutine in this class
// use them, so renaming a method means changing both places.
void AirplaneManager::Describe(TypeInfo<AirplaneManager>& t) {
    using M = AirplaneManager;
    t.Field("ActiveAirplane", &M::ActiveAirplane)
        .Field("ActiveAirplaneControl", &M::ActiveAirplaneControl)
        .Field("ActiveAirplaneMotor", &M::ActiveAirplaneMotor)
        .Field("StartCountAirplanesFIN", &M::StartCountAirplanesFIN)
        .Field("StartCountAirplanesRUS", &M::StartCountAirplanesRUS)
        .Field("AirplanesFIN", &M::AirplanesFIN)
        .Field("AirplanesRUS", &M::AirplanesRUS)
        .Field("AirplaneSectorsFIN", &M::AirplaneSectorsFIN)
        .Field("AirplaneSectorsRUS", &M::AirplaneSectorsRUS)
        .Field("AirfieldsFIN", &M::AirfieldsFIN)
        .Field("AirfieldsRUS", &M::AirfieldsRUS)
        .Field("AirplaneSpawnLocationFIN", &M::AirplaneSpawnLocationFIN)
        .Field("AirplaneSpawnLocationRUS", &M::AirplaneSpawnLocationRUS)
        .Field("BomberSpawnLocationFIN", &M::BomberSpawnLocationFIN)
        .Field("BomberSpawnLocationRUS", &M::BomberSpawnLocationRUS)
        .Field("FokkerXXI", &M::FokkerXXI)
        .Field("PolikarpovI16", &M::PolikarpovI16)
        .Field("TupolevSB2FIN", &M::TupolevSB2FIN)
        .Field("TupolevSB2RUS", &M::TupolevSB2RUS)
        .Field("SturmovikIL2", &M::SturmovikIL2)
        .Field("Airplane", &M::Airplane)
        .Field("PlayerMarkAirsupportFlare", &M::PlayerMarkAirsupportFlare)
        .Field("PlayerMarkPosActive", &M::PlayerMarkPosActive)
        .Field("CooldownFinnishBomberSpawn", &M::CooldownFinnishBomberSpawn);
    t.Method("EnterPlane", &M::EnterPlane)
        .Method("ExitPlane", &M::ExitPlane)
        .Method("SpawnAirplaneFinnish", &M::SpawnAirplaneFinnish)
        .Method("SpawnAirplaneRussian", &M::SpawnAirplaneRussian)
        .Method("SpawnBomberFinnish", &M::SpawnBomberFinnish)
        .Method("SpawnBomberRussian", &M::SpawnBomberRussian)
        .Method("DelayMarkPosNull", &M::DelayMarkPosNull)
        .Method("MarkPosNull", &M::MarkPosNull)
        .Method("FinnishBomberSpawnCooldownStop", &M::FinnishBomberSpawnCooldownStop);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(AirplaneManager);
