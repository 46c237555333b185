/*
 * Shows the tourism policies and totals and changes the policies on button presses. Policies are
 * read from and written to MinistryOfTourismManager, while the totals come from TouristManager and
 * are only read. Every policy handler ends in a full redraw, and a timer repeats that redraw while
 * the panel is shown.
 */
#include "government/MinistryOfTourismUI.h"

#include <string>

#include "government/MinistryOfTourismManager.h"
#include "nation/TouristManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

MinistryOfTourismUI* MinistryOfTourismUI::Instance = nullptr;

namespace {

// Labels that are not assigned are skipped.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Halves go to the even number, so 12.5 reads "12"; the cast to long long leaves room for totals
// beyond an int.
std::string Whole(float value) { return std::to_string(static_cast<long long>(NumberFormat::RoundToEven(static_cast<double>(value), 0))); }

// May be null, so each caller tests the result before using it.
MinistryOfTourismManager* Policies() { return MinistryOfTourismManager::Instance; }

} // namespace

void MinistryOfTourismUI::OnCreate() { Instance = this; }

// Fills the labels at once, as the routine starts with a wait.
void MinistryOfTourismUI::OnStart() {
    StartRoutine("MainTimer");
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine MinistryOfTourismUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        if (Shown(MinistryOfTourismMainUI)) UpdateMinistryOfTourismUI();
    }
}

// The two blocks are independent: if one manager is missing, its labels keep their text and the
// others are still updated.
void MinistryOfTourismUI::UpdateMinistryOfTourismUI() {
    if (const MinistryOfTourismManager* p = Policies()) {
        Write(TouristVisa, std::to_string(p->TouristVisaDays) + " days");
        // The label tells whether tours without a guide are allowed, the reverse of the flag:
        // guides needed reads "No".
        Write(AllowNoGuides, p->TourGuidesNeeded ? "No" : "Yes");
        static const char* const guards[] = {"None", "Min.", "Med.", "Max."};
        // The test protects the index into the four names; a number outside 0..3 leaves the old
        // text.
        if (p->SecurityGuards >= 0 && p->SecurityGuards <= 3) Write(SecurityGuards, guards[p->SecurityGuards]);
        Write(HuntingTourism, p->HuntingTourism ? "Yes" : "No");
    }
    if (const TouristManager* t = TouristManager::Instance) {
        Write(TouristIncome, Whole(t->TouristIncomeTotal) + " M");
        Write(TouristVisited, std::to_string(t->TouristVisitedTotal));
        Write(TouristDeaths, std::to_string(t->TouristKilledTotal));
        Write(TouristRating, Whole(t->TouristRating));
        Write(Hotels, std::to_string(t->Hotels));
        Write(Resorts, std::to_string(t->Resorts));
        Write(Attractions, std::to_string(t->Attractions));
    }
}

void MinistryOfTourismUI::BackButton() { Show(MinistryOfTourismMainUI, false); }

// A visa of 5 days from the scene rises by tens but is not lowered below it.
void MinistryOfTourismUI::TouristVisaDaysUp() {
    // The limit is tested before adding, so tens stop at 90, and a visa that began at 5 stops at
    // 85.
    if (MinistryOfTourismManager* p = Policies(); p && p->TouristVisaDays <= 80) p->TouristVisaDays += 10;
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::TouristVisaDaysDown() {
    // Below 10 nothing is taken off, so the days cannot become negative; 10 goes to 0.
    if (MinistryOfTourismManager* p = Policies(); p && p->TouristVisaDays > 9) p->TouristVisaDays -= 10;
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::UnGuidedToursUp() {
    if (MinistryOfTourismManager* p = Policies()) p->TourGuidesNeeded = !p->TourGuidesNeeded;
    UpdateMinistryOfTourismUI();
}

// Turning a flag over has no direction, so down shares the code of up.
void MinistryOfTourismUI::UnGuidedToursDown() { UnGuidedToursUp(); }

void MinistryOfTourismUI::TouristSecurityGuardsUp() {
    // Keeps the number within the four names that the redraw can show.
    if (MinistryOfTourismManager* p = Policies(); p && p->SecurityGuards <= 2) ++p->SecurityGuards;
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::TouristSecurityGuardsDown() {
    if (MinistryOfTourismManager* p = Policies(); p && p->SecurityGuards > 0) --p->SecurityGuards;
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::HuntingTourismUp() {
    if (MinistryOfTourismManager* p = Policies()) p->HuntingTourism = !p->HuntingTourism;
    UpdateMinistryOfTourismUI();
}

void MinistryOfTourismUI::HuntingTourismDown() { HuntingTourismUp(); }

void MinistryOfTourismUI::Describe(TypeInfo<MinistryOfTourismUI>& t) {
    using U = MinistryOfTourismUI;
    // SecurityGuards and HuntingTourism are the labels here; the manager has policy values of the
    // same names.
    t.Field("MinistryOfTourismMainUI", &U::MinistryOfTourismMainUI).Field("TouristVisa", &U::TouristVisa)
        .Field("AllowNoGuides", &U::AllowNoGuides).Field("SecurityGuards", &U::SecurityGuards)
        .Field("HuntingTourism", &U::HuntingTourism).Field("TouristIncome", &U::TouristIncome)
        .Field("TouristVisited", &U::TouristVisited).Field("TouristDeaths", &U::TouristDeaths)
        .Field("TouristRating", &U::TouristRating).Field("Hotels", &U::Hotels).Field("Resorts", &U::Resorts)
        .Field("Attractions", &U::Attractions);
    t.Method("UpdateMinistryOfTourismUI", &U::UpdateMinistryOfTourismUI).Method("BackButton", &U::BackButton)
        .Method("TouristVisaDaysUp", &U::TouristVisaDaysUp).Method("TouristVisaDaysDown", &U::TouristVisaDaysDown)
        .Method("UnGuidedToursUp", &U::UnGuidedToursUp).Method("UnGuidedToursDown", &U::UnGuidedToursDown)
        .Method("TouristSecurityGuardsUp", &U::TouristSecurityGuardsUp)
        .Method("TouristSecurityGuardsDown", &U::TouristSecurityGuardsDown)
        .Method("HuntingTourismUp", &U::HuntingTourismUp).Method("HuntingTourismDown", &U::HuntingTourismDown);
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(MinistryOfTourismUI);
