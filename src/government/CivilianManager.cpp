/*
 * Keeps the link between people picked by a tap and the passport panel. AddActiveCitizen records
 * the person and opens the panel, InspectedCitizen hands out the one being checked, and
 * PassportCheckUIOff closes it. Opening hides the create-formation button and closing brings it
 * back, so the panel should be opened and closed through these methods.
 */
#include "government/CivilianManager.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "government/PassportUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"

CivilianManager* CivilianManager::Instance = nullptr;

void CivilianManager::OnCreate() { Instance = this; }

void CivilianManager::OnDestroy() {
    // Only the current holder clears Instance, so the late end of an old manager leaves its
    // successor in place.
    if (Instance == this) Instance = nullptr;
}

void CivilianManager::AddActiveCitizen(Object* citizen) {
    if (!citizen) return;
    // A person already picked changes nothing: he does not become the main one again and a closed
    // panel stays closed.
    if (std::any_of(ActiveCitizens.begin(), ActiveCitizens.end(), [citizen](const ObjectRef& c) { return c.Get() == citizen; }))
        return;
    ActiveCitizens.emplace_back(citizen);
    // Set before the panel tests, so with the panel already open a new pick still replaces the
    // person being checked.
    ActiveCitizenMain = citizen;
    const PassportUI* passport = PassportUI::Instace;
    // With the panel already up, or none to open, the formation button is left as it is.
    if (!passport || !passport->PassportCheckUI || passport->PassportCheckUI->ActiveSelf()) return;
    passport->PassportCheckUI->SetActive(true);
    if (GameMainUI::Instance) Show(GameMainUI::Instance->FormationCreateButton, false);
}

// Leaves both the picked list and ActiveCitizenMain as they were, so InspectedCitizen can still
// answer after the panel is closed.
void CivilianManager::PassportCheckUIOff() {
    const PassportUI* passport = PassportUI::Instace;
    // A close without an open panel must not show a formation button that something else has
    // hidden.
    if (!passport || !passport->PassportCheckUI || !passport->PassportCheckUI->ActiveSelf()) return;
    passport->PassportCheckUI->SetActive(false);
    if (GameMainUI::Instance) Show(GameMainUI::Instance->FormationCreateButton, true);
}

SoldierMotor* CivilianManager::InspectedCitizen() const {
    Object* person = ActiveCitizenMain.Get();
    // A body marked for destruction can still be reached through the reference, so it is counted
    // as gone here. Callers get null for no pick, a dying body and a body without SoldierMotor
    // alike.
    return person && !person->DestroyPending() ? person->GetComponent<SoldierMotor>() : nullptr;
}

void CivilianManager::Describe(TypeInfo<CivilianManager>& t) {
    t.Field("CiviliansDeployed", &CivilianManager::CiviliansDeployed)
        .Field("ActiveCitizens", &CivilianManager::ActiveCitizens)
        .Field("ActiveCitizenMain", &CivilianManager::ActiveCitizenMain)
        .Field("RebelT1", &CivilianManager::RebelT1)
        .Field("CivilianFemaleBlackRebel", &CivilianManager::CivilianFemaleBlackRebel)
        .Field("MaxCiviliansDeployed", &CivilianManager::MaxCiviliansDeployed)
        .Field("CivilianT1", &CivilianManager::CivilianT1)
        .Field("CivilianAltT1", &CivilianManager::CivilianAltT1)
        .Field("CivilianCasualT1", &CivilianManager::CivilianCasualT1)
        .Field("CivilianCasualAltT1", &CivilianManager::CivilianCasualAltT1)
        .Field("CivilianTuaregT1", &CivilianManager::CivilianTuaregT1)
        .Field("CivilianTurbanT1", &CivilianManager::CivilianTurbanT1)
        .Field("CivilianBrownClothesT1", &CivilianManager::CivilianBrownClothesT1)
        .Field("CivilianYoungT1", &CivilianManager::CivilianYoungT1)
        .Field("CivilianRebelT1", &CivilianManager::CivilianRebelT1)
        .Field("CivilianTuxedoT2", &CivilianManager::CivilianTuxedoT2)
        .Field("CivilianFemale", &CivilianManager::CivilianFemale)
        .Field("CivilianFemaleRich", &CivilianManager::CivilianFemaleRich)
        .Field("CivilianFemaleNationalist", &CivilianManager::CivilianFemaleNationalist)
        .Field("CivilianFemaleNationalistT2", &CivilianManager::CivilianFemaleNationalistT2)
        .Field("CivilianFemaleHijabGreenT1", &CivilianManager::CivilianFemaleHijabGreenT1)
        .Field("CivilianFemaleHijabWhiteT1", &CivilianManager::CivilianFemaleHijabWhiteT1)
        .Field("CivilianFemaleHijabPinkT1", &CivilianManager::CivilianFemaleHijabPinkT1)
        .Field("CivilianFemaleTuaregT1", &CivilianManager::CivilianFemaleTuaregT1)
        .Field("CivilianFemaleTuxedoSkirtT1", &CivilianManager::CivilianFemaleTuxedoSkirtT1)
        .Field("CivilianFemaleBellyDancerT1", &CivilianManager::CivilianFemaleBellyDancerT1)
        .Field("CivilianFemaleBellyDancerT2", &CivilianManager::CivilianFemaleBellyDancerT2)
        .Field("CivilianFemaleBellyDancerT3", &CivilianManager::CivilianFemaleBellyDancerT3)
        .Field("CivilianFemaleBellyDancerT4", &CivilianManager::CivilianFemaleBellyDancerT4)
        .Field("CamelTraffic", &CivilianManager::CamelTraffic)
        .Field("HorseCart", &CivilianManager::HorseCart)
        .Field("HorseCartPrefab", &CivilianManager::HorseCartPrefab)
        .Field("CivilianScientistT1", &CivilianManager::CivilianScientistT1)
        .Field("CivilianTuxedoT1", &CivilianManager::CivilianTuxedoT1)
        .Field("CivilianOilWorkerT1", &CivilianManager::CivilianOilWorkerT1);
    t.Method("PassportCheckUIOff", &CivilianManager::PassportCheckUIOff);
}

REGISTER_COMPONENT(CivilianManager);
