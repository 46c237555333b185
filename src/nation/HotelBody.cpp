/*
 * Runs the guests and staff of both hotel types. CheckPlayerInArea drives it: in range it turns
 * the simulated counts into people, and as the player arrives or leaves it hands the spawned and
 * disabled lists to people_switch. Guests come from TouristManager, staff from templates that
 * CivilianManager holds. PlayerInArea is the memory that tells arriving from staying.
 */
#include "nation/HotelBody.h"

#include <vector>

#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/HotelQuelmiraControl.h"
#include "nation/HotelResortControl.h"
#include "nation/PeopleSwitch.h"
#include "nation/TouristManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace hotel_body {

namespace {

// The square of the range, as people_switch::PlayerWithin is handed it: 125 x 125.
constexpr float AreaSqr = 15625.f;             // 125 m

const ObjectRef* Drawn(const std::vector<ObjectRef>& places) {
    if (places.empty()) return nullptr;
    // The top of the integer range is excluded, so the index stays within the list: a size of 3
    // draws 0, 1 or 2.
    return &places[static_cast<std::size_t>(Random::Range(0, static_cast<int>(places.size())))];
}

// A staff member from `what` at `at`; none where the place or the template is missing.
template <typename Hotel> void Hire(Hotel& hotel, const TemplateRef& what, const ObjectRef* at) {
    if (!at || !*at || !what) return;
    Object* person = Instantiate(what, (*at)->GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
    SoldierMotor* motor = person ? person->GetComponent<SoldierMotor>() : nullptr;
    if (!motor) return;
    hotel.Worker = person;
    hotel.WorkersSpawned.emplace_back(motor);
}

// Gives null for an unset place, so that Hire sees a missing reception and an empty bar list
// alike.
const ObjectRef* Reception(const ObjectRef& reception) { return reception ? &reception : nullptr; }

} // namespace

// The people are made at the first check in range, by night too; they are switched on only as he
// arrives by day.
template <typename Hotel> void CheckPlayerInArea(Hotel& hotel) {
    if (people_switch::PlayerWithin(hotel.GetTransform().Position(), AreaSqr)) {
        // Both run at each check in range, but the counts drop to zero after the first, so later
        // calls do nothing unless a count has been raised again.
        SpawnSimulatedTourists(hotel);
        SpawnSimulatedWorkers(hotel);
        // Only an arrival gets past this line. A night arrival sets the flag as well, so daybreak
        // with the player still inside switches nobody on here; he has to leave and come back.
        if (hotel.PlayerInArea) return;
        hotel.PlayerInArea = true;
        if (TimeManager::Instance && TimeManager::Instance->Night) return;
        EnableTourists(hotel);
        EnableWorkers(hotel);
    } else if (hotel.PlayerInArea) {
        hotel.PlayerInArea = false;
        DisableTourists(hotel);
        DisableWorkers(hotel);
    }
}

template <typename Hotel> void SpawnSimulatedTourists(Hotel& hotel) {
    for (int i = 0; i < hotel.TouristsSimulated; ++i) TouristExitBuilding(hotel);
    // Cleared even where a guest could not be made, so a failed one is not tried again.
    hotel.TouristsSimulated = 0;
}

template <typename Hotel> void TouristExitBuilding(Hotel& hotel) {
    TouristManager* tourism = TouristManager::Instance;
    if (!tourism) return;
    const ObjectRef* at = nullptr;
    // With both kinds of place set, about half the guests appear at a drawn position and the rest
    // at the exit; without positions they take the exit. With positions but no exit, a draw of 0.5
    // or more makes no guest.
    if (!hotel.TouristSpawnPositions.empty() && Random::Value() < 0.5f) at = Drawn(hotel.TouristSpawnPositions);
    else if (hotel.ExitPosition) at = &hotel.ExitPosition;
    if (!at || !*at) return;
    if (SoldierMotor* tourist = tourism->SpawnNewTourists(**at)) hotel.TouristsSpawned.emplace_back(tourist);
}

template <typename Hotel> void SpawnSimulatedWorkers(Hotel& hotel) {
    for (int i = 0; i < hotel.WorkersSimulated; ++i) {
        // Of 40 workers about 20 are men, 17 women from the skirt template and 3 dancers (20 x
        // 0.85 and 20 x 0.15).
        if (Random::Value() < 0.5f) SpawnMaleWorker(hotel);
        else SpawnFemaleWorker(hotel);
    }
    hotel.WorkersSimulated = 0;
}

template <typename Hotel> void SpawnMaleWorker(Hotel& hotel) {
    const CivilianManager* civilians = CivilianManager::Instance;
    if (!civilians) return;
    // Whichever place is drawn is final: if it is missing, Hire makes nobody and the other is not
    // tried.
    const ObjectRef* at = Random::Value() < 0.5f ? Reception(hotel.ReceptionPosition) : Drawn(hotel.BarPositions);
    Hire(hotel, civilians->CivilianTuxedoT1, at);
}

template <typename Hotel> void SpawnFemaleWorker(Hotel& hotel) {
    const CivilianManager* civilians = CivilianManager::Instance;
    if (!civilians) return;
    if (Random::Value() < 0.85f) {
        const ObjectRef* at = Random::Value() < 0.5f ? Reception(hotel.ReceptionPosition) : Drawn(hotel.BarPositions);
        Hire(hotel, civilians->CivilianFemaleTuxedoSkirtT1, at);
        return;
    }
    const TemplateRef* dancers[] = {&civilians->CivilianFemaleBellyDancerT1, &civilians->CivilianFemaleBellyDancerT2,
                                    &civilians->CivilianFemaleBellyDancerT3, &civilians->CivilianFemaleBellyDancerT4};
    // Dancers go to a bar position only, and the four templates are equally likely: 0.15 / 4, or
    // 3.75% of the women each.
    const TemplateRef& dancer = *dancers[Random::Range(0, 4)];
    Hire(hotel, dancer, Drawn(hotel.BarPositions));
}

template <typename Hotel> void EnableTourists(Hotel& hotel) { people_switch::SwitchOn(hotel.TouristsSpawnedDisabled, hotel.TouristsSpawned); }

template <typename Hotel> void DisableTourists(Hotel& hotel) { people_switch::SwitchOff(hotel.TouristsSpawned, hotel.TouristsSpawnedDisabled); }

template <typename Hotel> void EnableWorkers(Hotel& hotel) { people_switch::SwitchOn(hotel.WorkersSpawnedDisabled, hotel.WorkersSpawned); }

template <typename Hotel> void DisableWorkers(Hotel& hotel) { people_switch::SwitchOff(hotel.WorkersSpawned, hotel.WorkersSpawnedDisabled); }

template <typename Hotel> void Describe(TypeInfo<Hotel>& t) {
    using H = Hotel;
    // Each hotel type must have these members under the same names, or its instantiation below
    // does not compile.
    t.Field("ElevatorPositions", &H::ElevatorPositions)
        .Field("BarPositions", &H::BarPositions).NoNullItems()
        .Field("ReceptionPosition", &H::ReceptionPosition)
        .Field("TouristsSimulated", &H::TouristsSimulated)
        .Field("TouristsSpawned", &H::TouristsSpawned)
        .Field("TouristsSpawnedDisabled", &H::TouristsSpawnedDisabled)
        .Field("ExitPosition", &H::ExitPosition)
        .Field("TouristSpawnPositions", &H::TouristSpawnPositions).NoNullItems()
        .Field("WorkersSimulated", &H::WorkersSimulated)
        .Field("WorkersSpawned", &H::WorkersSpawned)
        .Field("WorkersSpawnedDisabled", &H::WorkersSpawnedDisabled)
        .Field("Worker", &H::Worker)
        .Field("PlayerInArea", &H::PlayerInArea);
    t.Method("CheckPlayerInArea", &H::CheckPlayerInArea)
        .Method("SpawnSimulatedTourists", &H::SpawnSimulatedTourists)
        .Method("TouristExitBuilding", &H::TouristExitBuilding)
        .Method("SpawnSimulatedWorkers", &H::SpawnSimulatedWorkers)
        .Method("SpawnMaleWorker", &H::SpawnMaleWorker)
        .Method("SpawnFemaleWorker", &H::SpawnFemaleWorker)
        .Method("EnableTourists", &H::EnableTourists)
        .Method("DisableTourists", &H::DisableTourists)
        .Method("EnableWorkers", &H::EnableWorkers)
        .Method("DisableWorkers", &H::DisableWorkers);
    t.Routine("MainTimer", &H::MainTimer);
}

// The header only declares the templates, so callers link against the copies made here. A new
// template function needs a line in this macro, and a new hotel type a use of it.
#define HOTEL_BODY_FOR(H)                                   \
    template void CheckPlayerInArea<H>(H&);                 \
    template void SpawnSimulatedTourists<H>(H&);            \
    template void TouristExitBuilding<H>(H&);               \
    template void SpawnSimulatedWorkers<H>(H&);             \
    template void SpawnMaleWorker<H>(H&);                   \
    template void SpawnFemaleWorker<H>(H&);                 \
    template void EnableTourists<H>(H&);                    \
    template void DisableTourists<H>(H&);                   \
    template void EnableWorkers<H>(H&);                     \
    template void DisableWorkers<H>(H&);                    \
    template void Describe<H>(TypeInfo<H>&);

HOTEL_BODY_FOR(HotelQuelmiraControl)
HOTEL_BODY_FOR(HotelResortControl)

#undef HOTEL_BODY_FOR

} // namespace hotel_body
