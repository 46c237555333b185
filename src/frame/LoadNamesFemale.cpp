/*
 * Loads its list at start and draws from it through the shared NameList functions, with a counter
 * of its own.
 */
#include "frame/LoadNamesFemale.h"

#include "frame/LoadNames.h"
#include "platform/Describe.h"

LoadNamesFemale* LoadNamesFemale::Instance = nullptr;

void LoadNamesFemale::OnCreate() { Instance = this; }

void LoadNamesFemale::OnStart() { NamesFemaleArabic = NameList::Load("NamesFemale"); }

void LoadNamesFemale::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string LoadNamesFemale::GetNameFemale() {
    // NamesGiven goes in by reference: Next advances it in file order and leaves it alone in
    // random order.
    return NameList::Next(NamesFemaleArabic, NamesGiven, RandomOrder, "NamesFemale");
}

void LoadNamesFemale::Describe(TypeInfo<LoadNamesFemale>& t) {
    t.Field("NamesFemaleArabic", &LoadNamesFemale::NamesFemaleArabic)
        .Field("NamesGiven", &LoadNamesFemale::NamesGiven)
        .Field("RandomOrder", &LoadNamesFemale::RandomOrder);
}

REGISTER_COMPONENT(LoadNamesFemale);
