/*
 * Simulates tourism in rounds: the rating is worked out first, since it decides both the chance of
 * arrivals and how much each visitor spends. The policies are kept here, the totals and the rating
 * in TouristManager, and the income also goes to NationalBankManager.
 */
#include "government/MinistryOfTourismManager.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/TouristManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"

MinistryOfTourismManager* MinistryOfTourismManager::Instance = nullptr;

void MinistryOfTourismManager::OnCreate() { Instance = this; }

// A resumed game books the spending of every earlier visitor again.
void MinistryOfTourismManager::OnStart() {
    StartRoutine("MainTimer");
    if (const TouristManager* tourism = TouristManager::Instance)
        for (int i = 0; i < tourism->TouristVisitedTotal; ++i) TouristIncome();
}

void MinistryOfTourismManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfTourismManager::TourismRatingUpdate() {
    TouristManager* tourism = TouristManager::Instance;
    if (!tourism) return;
    const float visited = static_cast<float>(tourism->TouristVisitedTotal);
    const float killed = static_cast<float>(tourism->TouristKilledTotal);
    const float guards = 0.4f * static_cast<float>(SecurityGuards);
    float rating;
    // More deaths than visits skips the ratio and starts from the lowest rating.
    if (visited < killed) {
        rating = 1.f + guards;
    } else {
        // The added 1 avoids a division by zero when nobody was killed. With 40 visits, 1 death
        // and 2 guards, x is 6 and the rating 6.8; the cap of 9 applies before the guards are
        // added.
        const float x = visited * 0.3f / (killed + 1.f);
        rating = (x <= 9.f ? x : 9.f) + guards;
    }
    if (TourGuidesNeeded) rating -= 1.f;
    if (const NationManager* nation = NationManager::Instance) rating += nation->NationalRegimeLoyalty;
    // Clamped last, so neither the guide rule nor loyalty can take the rating out of 1..10.
    tourism->TouristRating = std::clamp(rating, 1.f, 10.f);
}

void MinistryOfTourismManager::TouristIncome() {
    TouristManager* tourism = TouristManager::Instance;
    if (!tourism) return;
    float spending = Random::Range(4.f, 8.f);
    if (TourGuidesNeeded) spending -= 1.f;
    // A draw of 6 with 2 guards, a rating of 5 and a 30-day visa gives 4 × 5 × 0.1 + 1 = 3.
    spending = (spending - static_cast<float>(SecurityGuards)) * tourism->TouristRating * 0.1f +
               static_cast<float>(TouristVisaDays) / 30.f;
    if (HuntingTourism) spending += 2.f;
    tourism->TouristIncomeTotal += spending;
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->Dinars += spending;
}

Routine MinistryOfTourismManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        TourismRatingUpdate();
        TouristManager* tourism = TouristManager::Instance;
        const bool open = GameManager::Instance && GameManager::Instance->StartYear > 1968 && TouristVisaDays > 0;
        if (!tourism || !open || !(Random::Value() < 0.5f)) continue;
        // Second of two draws: at rating 6 a round brings visitors with a chance of 0.5 × 0.6 =
        // 0.3.
        if (!(Random::Value() < tourism->TouristRating * 0.1f)) continue;
        const int arrivals = Random::Value() < 0.5f ? 1 : 2;
        tourism->TouristVisitedTotal += arrivals;
        for (int i = 0; i < arrivals; ++i) TouristIncome();
    }
}

void MinistryOfTourismManager::Describe(TypeInfo<MinistryOfTourismManager>& t) {
    using M = MinistryOfTourismManager;
    t.Field("TouristVisaDays", &M::TouristVisaDays)
        .Field("TourGuidesNeeded", &M::TourGuidesNeeded)
        .Field("SecurityGuards", &M::SecurityGuards)
        .Field("HuntingTourism", &M::HuntingTourism);
    t.Method("TourismRatingUpdate", &M::TourismRatingUpdate).Method("TouristIncome", &M::TouristIncome);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(MinistryOfTourismManager);
