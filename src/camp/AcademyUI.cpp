/*
 * Moves the player through the academy by showing one scene object and hiding another. There are
 * two levels: OpenPage trades the main page for a topic, and within weapons and units OpenEntry
 * trades the list for one entry, with ShowList as the way back. Both lists share this code through
 * tables of member pointers. No current page is stored; what is visible is the only state.
 */
#include "camp/AcademyUI.h"

#include <string>
#include <utility>

#include "frame/StartMenuControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"

AcademyUI* AcademyUI::Instance = nullptr;

// The place in the table is the entry number less one, and Describe pairs the same places with the
// field names, so the order must be kept. Member pointers let one static table serve whichever
// instance uses it.
const AcademyUI::Entries AcademyUI::WeaponsEntries = {
    &AcademyUI::WeaponsMenu1, &AcademyUI::WeaponsMenu2, &AcademyUI::WeaponsMenu3, &AcademyUI::WeaponsMenu4,
    &AcademyUI::WeaponsMenu5, &AcademyUI::WeaponsMenu6, &AcademyUI::WeaponsMenu7, &AcademyUI::WeaponsMenu8};
const AcademyUI::Entries AcademyUI::UnitsEntries = {
    &AcademyUI::UnitsMenu1, &AcademyUI::UnitsMenu2, &AcademyUI::UnitsMenu3, &AcademyUI::UnitsMenu4,
    &AcademyUI::UnitsMenu5, &AcademyUI::UnitsMenu6, &AcademyUI::UnitsMenu7, &AcademyUI::UnitsMenu8};

void AcademyUI::OnCreate() { Instance = this; }

void AcademyUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AcademyUI::AcademyButtonClick() {
    Show(AcademyMenu, true);
    // Without a start menu the academy still opens; there is just nothing to hide behind it.
    if (StartMenuControl::Instance) Show(StartMenuControl::Instance->MainMenu, false);
}

void AcademyUI::AcademyMainBackButtonClick() {
    Show(AcademyMenu, false);
    if (StartMenuControl::Instance) Show(StartMenuControl::Instance->MainMenu, true);
}

// Hides the main page only, not another topic, so it relies on being called from the main page.
void AcademyUI::OpenPage(const ObjectRef& page) {
    Show(AcademyMain, false);
    Show(page, true);
}

void AcademyUI::Guide() { OpenPage(GuideUI); }
void AcademyUI::Map() { OpenPage(MapUI); }
void AcademyUI::History() { OpenPage(HistoryUI); }
void AcademyUI::Weapons() { OpenPage(WeaponsUI); }
void AcademyUI::Units() { OpenPage(UnitsUI); }
void AcademyUI::Orders() { OpenPage(OrdersUI); }
void AcademyUI::Fortify() { OpenPage(FortifyUI); }

// Only these three pages close here; the others' own back buttons hide them in the scene's wiring.
void AcademyUI::AcademyBackButtonClick() {
    Show(AcademyMain, true);
    Show(GuideUI, false);
    Show(WeaponsUI, false);
    Show(UnitsUI, false);
}

// Which entry is open is not remembered, so all eight are hidden.
void AcademyUI::ShowList(const ObjectRef& list, const Entries& entries) {
    Show(list, true);
    for (ObjectRef AcademyUI::*entry : entries) Show(this->*entry, false);
}

void AcademyUI::OpenEntry(const ObjectRef& list, const Entries& entries, int n) {
    // Checked before the list is hidden, so a wrong number leaves the list on screen instead of an
    // empty page. Entry 8 is the last, at index 7.
    if (n < 1 || n > static_cast<int>(entries.size())) return;
    Show(list, false);
    Show(this->*entries[n - 1], true);
}

void AcademyUI::WeaponsBackButton() { ShowList(WeaponsMenu, WeaponsEntries); }
void AcademyUI::UnitsBackButton() { ShowList(UnitsMenu, UnitsEntries); }
void AcademyUI::OpenWeaponsEntry(int n) { OpenEntry(WeaponsMenu, WeaponsEntries, n); }
void AcademyUI::OpenUnitsEntry(int n) { OpenEntry(UnitsMenu, UnitsEntries, n); }

namespace {

// Expands N over 0 to 7, tying the name WeaponsButton1 to WeaponsButton<1> and so on up to 8, and
// likewise for the units. The strings are static so that the pointers handed to Method stay valid
// after this function returns.
template <int... N> void DescribeEntries(TypeInfo<AcademyUI>& t, std::integer_sequence<int, N...>) {
    static const std::string weapons[] = {("WeaponsButton" + std::to_string(N + 1))...};
    static const std::string units[] = {("UnitsButton" + std::to_string(N + 1))...};
    (t.Method(weapons[N].c_str(), &AcademyUI::WeaponsButton<N + 1>), ...);
    (t.Method(units[N].c_str(), &AcademyUI::UnitsButton<N + 1>), ...);
}

} // namespace

void AcademyUI::Describe(TypeInfo<AcademyUI>& t) {
    using A = AcademyUI;
    t.Field("AcademyMenu", &A::AcademyMenu)
        .Field("AcademyMain", &A::AcademyMain)
        .Field("GuideUI", &A::GuideUI)
        .Field("MapUI", &A::MapUI)
        .Field("HistoryUI", &A::HistoryUI)
        .Field("WeaponsUI", &A::WeaponsUI)
        .Field("UnitsUI", &A::UnitsUI)
        .Field("OrdersUI", &A::OrdersUI)
        .Field("FortifyUI", &A::FortifyUI)
        .Field("WeaponsMenu", &A::WeaponsMenu)
        .Field("UnitsMenu", &A::UnitsMenu);
    static const char* weapons[] = {"WeaponsMenu1", "WeaponsMenu2", "WeaponsMenu3", "WeaponsMenu4",
                                    "WeaponsMenu5", "WeaponsMenu6", "WeaponsMenu7", "WeaponsMenu8"};
    static const char* units[] = {"UnitsMenu1", "UnitsMenu2", "UnitsMenu3", "UnitsMenu4",
                                  "UnitsMenu5", "UnitsMenu6", "UnitsMenu7", "UnitsMenu8"};
    // The bound must equal the length of both name lists and of the Entries arrays, as nothing
    // checks the index.
    for (int i = 0; i < 8; ++i) {
        t.Field(weapons[i], WeaponsEntries[i]);
        t.Field(units[i], UnitsEntries[i]);
    }
    t.Method("AcademyButtonClick", &A::AcademyButtonClick)
        .Method("AcademyMainBackButtonClick", &A::AcademyMainBackButtonClick)
        .Method("Guide", &A::Guide)
        .Method("Map", &A::Map)
        .Method("History", &A::History)
        .Method("Weapons", &A::Weapons)
        .Method("Units", &A::Units)
        .Method("Orders", &A::Orders)
        .Method("Fortify", &A::Fortify)
        .Method("AcademyBackButtonClick", &A::AcademyBackButtonClick)
        .Method("WeaponsBackButton", &A::WeaponsBackButton)
        .Method("UnitsBackButton", &A::UnitsBackButton);
    // The number buttons are template instances, so they are bound by expansion instead of being
    // written out sixteen times.
    DescribeEntries(t, std::make_integer_sequence<int, 8>{});
}

REGISTER_COMPONENT(AcademyUI);
