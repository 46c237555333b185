/*
 * Populates a rebel camp as the player comes near. Every 10 s MainTimer adds to TimeSinceSpawn and
 * CheckPlayerNear measures the distance; within 400 m, and with Faction at 1, a group of rebels
 * appears if enough time has passed, and the first such check also brings the howitzer and a few
 * vehicles. SpawnRebels and SpawnRebelVehicles both reset the count and draw a new random extra
 * wait. The templates come from RebelManager and RegimeManager, and a missing one brings nothing.
 */
#include "rivals/RebelCampControl.h"

#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"

namespace {

constexpr float NearSqr = 400.f * 400.f;

Quaternion Heading(float degrees) { return Math::Euler({0.f, degrees, 0.f}); }

// The player's body where he has one, else where he was last published.
Vector3 PlayerBody() {
    if (const Object* player = PlayerMotor::Player.Get()) return player->GetTransform().Position();
    return PlayerMotor::PlayerPos;
}

} // namespace

void RebelCampControl::OnEnable() { RestartRoutine("MainTimer"); }

// The count starts full, so a player already near meets a group at the first check.
void RebelCampControl::OnStart() {
    // The first check comes at 310, which passes the test in SpawnRebels as long as the extra wait
    // is below 10.
    TimeSinceSpawn = 300.f;
    // OnEnable may have started the loop already; a second one would add its own 10 s each time
    // and make the count run twice as fast.
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
}

Routine RebelCampControl::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        TimeSinceSpawn += 10.f;
        CheckPlayerNear();
    }
}

void RebelCampControl::CheckPlayerNear() {
    const Vector3 offset = PlayerBody() - GetTransform().Position();
    // Exactly 400 m counts as outside. PlayerInArea is kept up to date whatever the camp's
    // Faction.
    if (glm::dot(offset, offset) >= NearSqr) {
        PlayerInArea = false;
        return;
    }
    PlayerInArea = true;
    if (Faction != 1) return;
    SpawnRebels();
    // One flag covers both the howitzer and the vehicles, so neither comes again on later checks.
    if (ArtillerySpawned) return;
    SpawnArtillery();
    SpawnRebelVehicles();
    ArtillerySpawned = true;
}

void RebelCampControl::SpawnRebels() {
    // With an extra wait of 120 the count must pass 420, so in steps of 10 the group comes at 430.
    // Time also counts while the player is away.
    if (TimeSinceSpawn <= RandSpawnTimeVariation + 300.f) return;      // not due yet
    // Usually 3 to 12 rebels; in 15 % of cases the upper bound rises to 24.
    RebelsToSpawn = Random::Value() < 0.85f ? Random::RangeInclusive(3, 12) : Random::RangeInclusive(3, 24);
    const RebelManager* rebels = RebelManager::Instance;
    const Vector3 at = GetTransform().Position();
    for (int i = 0; i < RebelsToSpawn; ++i) {
        const Vector3 place = at + Vector3(Random::Range(-4.f, 4.f), 0.f, Random::Range(-4.f, 4.f));
        const Quaternion facing = Heading(Random::Range(0.f, 359.f));
        Object* rebel = rebels && rebels->RebelMGSoldier ? Instantiate(rebels->RebelMGSoldier, place, facing) : nullptr;
        Rebel = rebel;
        // Hands the camp's sector on to the soldier, who is created without knowing it.
        if (SoldierMotor* body = rebel ? rebel->GetComponent<SoldierMotor>() : nullptr) body->Sector = Sector;
    }
    RandSpawnTimeVariation = static_cast<float>(Random::RangeInclusive(0, 299));
    TimeSinceSpawn = 0.f;
}

void RebelCampControl::SpawnArtillery() {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelLeFH18Howitzer) return;
    // The 16 m run along the world's z axis, whichever way the camp is turned.
    Artillery = Instantiate(rebels->RebelLeFH18Howitzer, GetTransform().Position() + Vector3(0.f, 0.f, 16.f),
                            Quaternion(1.f, 0.f, 0.f, 0.f));
}

void RebelCampControl::SpawnRebelVehicles() {
    // Reuses the rebels' counter, so afterwards it holds the number of vehicles.
    RebelsToSpawn = Random::RangeInclusive(1, 3);
    const RebelManager* rebels = RebelManager::Instance;
    const RegimeManager* regime = RegimeManager::Instance;
    const Vector3 at = GetTransform().Position();
    for (int i = 0; i < RebelsToSpawn; ++i) {
        const int kind = Random::RangeInclusive(1, 5);
        // Cleared on each pass; otherwise a kind without a template would repeat the vehicle of
        // the pass before.
        RebelVehiclePrefab = {};
        if (rebels && kind == 1) RebelVehiclePrefab = rebels->RebelSumo_Samurai_APC_T1;
        else if (rebels && kind == 2) RebelVehiclePrefab = rebels->RebelSumo_Samurai_ZU23_T1;
        else if (rebels && kind == 3) RebelVehiclePrefab = rebels->RebelSumo_Samurai_S5U16_T1;
        else if (rebels && kind == 4) RebelVehiclePrefab = rebels->RebelVQ_SafariSand_APC_T1;
        else if (regime && kind == 5 && regime->RegimeBMP1s.size() > 1) RebelVehiclePrefab = regime->RegimeBMP1s[1];
        const Vector3 place = at + Vector3(Random::Range(-40.f, 40.f), 0.f, Random::Range(-40.f, 40.f));
        const Quaternion facing = Heading(Random::Range(0.f, 359.f));
        // A kind the scene gives no template for brings nothing.
        RebelVehicle = RebelVehiclePrefab ? Instantiate(RebelVehiclePrefab, place, facing) : nullptr;
    }
    // On the first visit this replaces the wait SpawnRebels has just drawn.
    RandSpawnTimeVariation = static_cast<float>(Random::RangeInclusive(0, 299));
    TimeSinceSpawn = 0.f;
}

void RebelCampControl::Describe(TypeInfo<RebelCampControl>& t) {
    using C = RebelCampControl;
    t.Field("Sector", &C::Sector)
        .Field("Faction", &C::Faction)
        .Field("PlayerInArea", &C::PlayerInArea)
        .Field("TimeSinceSpawn", &C::TimeSinceSpawn)
        .Field("RandSpawnTimeVariation", &C::RandSpawnTimeVariation)
        .Field("RebelsToSpawn", &C::RebelsToSpawn)
        .Field("Rebel", &C::Rebel)
        .Field("RebelVehicle", &C::RebelVehicle)
        .Field("RebelVehiclePrefab", &C::RebelVehiclePrefab)
        .Field("Artillery", &C::Artillery)
        .Field("ArtillerySpawned", &C::ArtillerySpawned);
    t.Method("CheckPlayerNear", &C::CheckPlayerNear)
        .Method("SpawnRebels", &C::SpawnRebels)
        .Method("SpawnArtillery", &C::SpawnArtillery)
        .Method("SpawnRebelVehicles", &C::SpawnRebelVehicles);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(RebelCampControl);
