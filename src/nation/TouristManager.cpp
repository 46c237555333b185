/*
 * Brings in tourists singly or by convoy and books their spending with the tourism ministry.
 * SpawnNewTourists makes one person at a place the caller gives, while MainTimer tries every 30 s
 * to send a convoy from the capital's airport. Both ways raise TouristVisitedTotal and book income
 * once per tourist. The totals of returned and destroyed convoys are only read here, to set how
 * often a convoy starts.
 */
#include "nation/TouristManager.h"

#include "government/MinistryOfTourismManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/AirportControl.h"
#include "nation/AirportManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/ArmyNavi.h"

TouristManager* TouristManager::Instance = nullptr;

namespace {

// Draws run from 0 to 5, so CivilianTouristPrefabs needs six filled entries; a draw that hits a
// missing one logs an error and makes nobody.
constexpr int TouristTemplatesDrawn = 6;
constexpr int ConvoysOnTheRoadAtMost = 2;

void BookSpending(int tourists) {
    MinistryOfTourismManager* ministry = MinistryOfTourismManager::Instance;
    // One call per tourist, so a convoy of 6 books six incomes; without a ministry the loop does
    // not run.
    for (int i = 0; ministry && i < tourists; ++i) ministry->TouristIncome();
}

const Quaternion Upright(1.f, 0.f, 0.f, 0.f);

} // namespace

void TouristManager::OnCreate() { Instance = this; }

void TouristManager::OnStart() { StartRoutine("MainTimer"); }

void TouristManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

SoldierMotor* TouristManager::SpawnNewTourists(const Object& posobj) {
    const int drawn = Random::RangeInclusive(0, TouristTemplatesDrawn - 1);
    if (drawn >= static_cast<int>(CivilianTouristPrefabs.size()) || !CivilianTouristPrefabs[drawn]) {
        Log::ProgrammingError("TouristManager: no tourist template ", drawn);
        return nullptr;
    }
    TouristPrefab = CivilianTouristPrefabs[drawn];
    Object* person = Instantiate(TouristPrefab, posobj.GetTransform().Position(), Upright);
    SoldierMotor* motor = person ? person->GetComponent<SoldierMotor>() : nullptr;
    if (!motor) {
        Log::ProgrammingError("TouristManager: the tourist template ", TouristPrefab.Name, " makes no person");
        return nullptr;
    }
    Tourist = person;
    // Counted and booked only now that the person is known to have a SoldierMotor, so a failed
    // template adds neither a visit nor income.
    ++TouristVisitedTotal;
    BookSpending(1);
    TouristsSpawned.emplace_back(motor);
    return motor;
}

// The capital airport's road node, when visas are issued and there is a convoy to send.
const Object* TouristManager::ConvoyStart() const {
    const AirportManager* airports = AirportManager::Instance;
    const Object* capital = airports ? airports->QuelmiraCityInternationalAirport.Get() : nullptr;
    const AirportControl* airport = capital ? capital->GetComponent<AirportControl>() : nullptr;
    const MinistryOfTourismManager* ministry = MinistryOfTourismManager::Instance;
    // Every obstacle gives the same null, so callers need a single test; the road node returned
    // below may be null as well.
    if (!airport || !ministry || ministry->TouristVisaDays <= 0 || !TouristConvoyPrefab) return nullptr;
    return airport->RoadWaypointAtAirport.Get();
}

void TouristManager::SpawnTourstConvoy() {
    // Asked again although MainTimer has just checked, because this method is also registered by
    // name and can be called without the timer.
    const Object* node = ConvoyStart();
    if (!node) return;
    Object* convoy = Instantiate(TouristConvoyPrefab, node->GetTransform().Position(), Upright);
    if (!convoy) return;
    TouristConvoy = convoy;
    if (ArmyNavi* navi = convoy->GetComponent<ArmyNavi>()) TouristConvoysSpawned.emplace_back(navi);
    // The 4 to 8 aboard are a number only: no persons are made here and TouristsSpawned does not
    // grow.
    const int aboard = Random::RangeInclusive(4, 8);
    TouristVisitedTotal += aboard;
    BookSpending(aboard);
}

// One start in ten a tick while returned convoys keep up with lost ones, one in forty after. While
// no convoy could start (no visas, no road node) it draws nothing, leaving the dice to the others.
Routine TouristManager::MainTimer() {
    for (;;) {
        co_await Wait(30.f);
        // Convoys that have gone are dropped first, so that they do not count against the limit
        // below.
        DropMissing(TouristConvoysSpawned);
        if (static_cast<int>(TouristConvoysSpawned.size()) > ConvoysOnTheRoadAtMost || !ConvoyStart()) continue;
        if (!(Random::Value() < 0.1f)) continue;
        // At one tick every 30 s, the 0.1 draw alone gives a start about every 300 s; with the
        // 0.25 draw also needed it is 0.025 a tick, about every 1200 s. Equal totals, such as 0
        // and 0 at the beginning, give the faster rate. The draw stands first, so it is made
        // whatever the totals are.
        if (Random::Value() < 0.25f || TouristConvoysReturnedTotal >= TouristConvoysDestroyedTotal) SpawnTourstConvoy();
    }
}

void TouristManager::Describe(TypeInfo<TouristManager>& t) {
    using T = TouristManager;
    t.Field("TouristsSpawned", &T::TouristsSpawned)
        .Field("TouristConvoysSpawned", &T::TouristConvoysSpawned)
        .Field("TouristConvoysDestroyedTotal", &T::TouristConvoysDestroyedTotal)
        .Field("TouristConvoysReturnedTotal", &T::TouristConvoysReturnedTotal)
        .Field("TouristVisitedTotal", &T::TouristVisitedTotal)
        .Field("TouristKilledTotal", &T::TouristKilledTotal)
        .Field("TouristRating", &T::TouristRating)
        .Field("TouristIncomeTotal", &T::TouristIncomeTotal)
        .Field("Hotels", &T::Hotels)
        .Field("Resorts", &T::Resorts)
        .Field("Attractions", &T::Attractions)
        .Field("CivilianTouristPrefabs", &T::CivilianTouristPrefabs)
        .Field("TouristConvoyPrefab", &T::TouristConvoyPrefab)
        .Field("TouristPrefab", &T::TouristPrefab)
        .Field("Tourist", &T::Tourist)
        .Field("TouristConvoy", &T::TouristConvoy);
    t.Method("SpawnTourstConvoy", &T::SpawnTourstConvoy);
    // OnStart starts the routine by this name, so the two strings must agree.
    t.Routine("MainTimer", &T::MainTimer);
}

REGISTER_COMPONENT(TouristManager);
