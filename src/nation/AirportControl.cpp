/*
 * Polls the player's distance every 2 s against two circles, a small one round the entrance and a
 * wide one round the airport. PlayerNear and PlayerInArea remember the last result, so opening the
 * panel and switching tourists happen on crossing a boundary and not at each check. Passengers
 * wait as a bare number until the player is in the wide circle, then become people held in two
 * lists, one for those switched on and one for those switched off.
 */
#include "nation/AirportControl.h"

#include "frame/TimeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/AirportManager.h"
#include "nation/AirportUI.h"
#include "nation/PeopleSwitch.h"
#include "nation/TouristManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"

namespace {

// Squared, 150 times 150, because PlayerWithin is given squared reaches, as with Range below.
constexpr float AreaSqr = 22500.f;             // 150 m

// Without a TimeManager it counts as day.
bool Night() { return TimeManager::Instance && TimeManager::Instance->Night; }

} // namespace

void AirportControl::OnStart() { StartRoutine("MainTimer"); }

Routine AirportControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
        CheckPlayerInArea();
    }
}

// Leaving the entrance leaves the panel open: a flight chosen then still goes.
void AirportControl::CheckPlayerNear() {
    AirportManager* airports = AirportManager::Instance;
    if (!EntryPos || !airports) return;
    if (people_switch::PlayerWithin(EntryPos->GetTransform().Position(), Range * Range)) {
        // Only the step into reach opens the panel, so one closed while he stands there is not
        // reopened by the next check.
        if (!PlayerNear) {
            airports->ActiveAirport = this;
            if (AirportUI* ui = AirportUI::Instance) ui->OpenAt();
        }
        PlayerNear = true;
        return;
    }
    // The airports share this one slot; if another has claimed it since, its claim must stand.
    if (PlayerNear && airports->ActiveAirport.Get() == this) airports->ActiveAirport = nullptr;
    PlayerNear = false;
}

void AirportControl::CheckPlayerInArea() {
    if (people_switch::PlayerWithin(GetTransform().Position(), AreaSqr)) {
        // This comes before the early return, so passengers added while he is already here are
        // made at the next check, by night too.
        if (!MilitaryAirbase) SpawnSimulatedTourists();
        if (PlayerInArea) return;
        PlayerInArea = true;
        // Tried once per arrival: if he comes by night, those switched off stay so under this
        // check until he leaves and returns by day.
        if (!Night() && !MilitaryAirbase) EnableTourists();
    } else if (PlayerInArea) {
        PlayerInArea = false;
        if (!MilitaryAirbase) DisableTourists();
    }
}

void AirportControl::SpawnSimulatedTourists() {
    for (int i = 0; i < TouristsSimulated; ++i) TouristSpawn();
    // The count drops to zero even where TouristSpawn made nobody, as when there are no spawn
    // positions.
    TouristsSimulated = 0;
}

void AirportControl::TouristSpawn() {
    TouristManager* tourism = TouristManager::Instance;
    if (TouristSpawnPositions.empty() || !tourism) return;
    // The size is the upper bound and must itself stay undrawn: with four positions the last index
    // is 3.
    const ObjectRef& at = TouristSpawnPositions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(TouristSpawnPositions.size())))];
    if (!at) return;
    if (SoldierMotor* tourist = tourism->SpawnNewTourists(*at)) TouristsSpawned.emplace_back(tourist);
}

void AirportControl::EnableTourists() { people_switch::SwitchOn(TouristsSpawnedDisabled, TouristsSpawned); }

void AirportControl::DisableTourists() { people_switch::SwitchOff(TouristsSpawned, TouristsSpawnedDisabled); }

void AirportControl::Describe(TypeInfo<AirportControl>& t) {
    using A = AirportControl;
    t.Field("PlayerNear", &A::PlayerNear)
        .Field("PlayerInArea", &A::PlayerInArea)
        .Field("MilitaryAirbase", &A::MilitaryAirbase)
        .Field("Range", &A::Range)
        .Field("Region", &A::Region)
        .Field("EntryPos", &A::EntryPos).Required()
        .Field("AirportName", &A::AirportName)
        .Field("RoadWaypointAtAirport", &A::RoadWaypointAtAirport)
        .Field("TouristsSimulated", &A::TouristsSimulated)
        .Field("TouristsSpawned", &A::TouristsSpawned)
        .Field("TouristsSpawnedDisabled", &A::TouristsSpawnedDisabled)
        .Field("TouristSpawnPositions", &A::TouristSpawnPositions).NoNullItems();
    t.Method("CheckPlayerNear", &A::CheckPlayerNear)
        .Method("CheckPlayerInArea", &A::CheckPlayerInArea)
        .Method("TouristSpawn", &A::TouristSpawn)
        .Method("SpawnSimulatedTourists", &A::SpawnSimulatedTourists)
        .Method("EnableTourists", &A::EnableTourists)
        .Method("DisableTourists", &A::DisableTourists);
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(AirportControl);
