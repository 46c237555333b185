/*
 * Shows the heading and type labels of the rocket battery that is the artillery manager's active
 * piece. UpdateUI looks the battery up and stores it, and OnFrame reads only that stored
 * reference. After a change of piece the heading therefore keeps following the old battery until
 * UpdateUI is called.
 */
#include "artillery/RocketUI.h"

#include <cmath>
#include <string>

#include "artillery/ArtilleryManager.h"
#include "artillery/RocketControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "squad/SoldierManager.h"

RocketUI* RocketUI::Instance = nullptr;

void RocketUI::OnCreate() { Instance = this; }

void RocketUI::OnDestroy() {
    // A newer panel may already have taken Instance, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void RocketUI::OnFrame() {
    const RocketControl* battery = RefRocketControl.Get();
    if (!battery || !Direction) return;
    // Rounds to the nearest degree: 89.6 shows as 90, and 359.6 as 360.
    const long degrees = std::lround(battery->GetTransform().EulerAngles().y);
    Direction->Value = "Direction : " + std::to_string(degrees);
}

// Labels already right are left alone.
void RocketUI::UpdateUI() {
    const ArtilleryManager* artillery = ArtilleryManager::Instance;
    const Object* piece = artillery ? artillery->ActiveCannon.Get() : nullptr;
    // With no active piece, or one that is no rocket battery, the reference becomes null and
    // OnFrame stops writing the heading.
    RefRocketControl = piece ? piece->GetComponent<RocketControl>() : nullptr;
    const RocketControl* battery = RefRocketControl.Get();
    if (!battery) return;
    // One label's visibility stands for all four, so they must always be switched together.
    if (battery->UnionHaleType && Shown(CSATypeText)) {
        Show(CSATypeText, false);
        Show(CSATypeRocketWeightText, false);
        Show(UnionTypeText, true);
        Show(UnionTypeRocketWeightText, true);
    } else if (!battery->UnionHaleType && Shown(UnionTypeText)) {
        Show(CSATypeText, true);
        Show(CSATypeRocketWeightText, true);
        Show(UnionTypeText, false);
        Show(UnionTypeRocketWeightText, false);
    }
}

void RocketUI::SoldiersManMortar() {
    if (SoldierManager::Instance) SoldierManager::Instance->ManCannon();
}

void RocketUI::Describe(TypeInfo<RocketUI>& t) {
    t.Field("Elevation", &RocketUI::Elevation)
        .Field("Direction", &RocketUI::Direction)
        .Field("CSATypeText", &RocketUI::CSATypeText)
        .Field("CSATypeRocketWeightText", &RocketUI::CSATypeRocketWeightText)
        .Field("UnionTypeText", &RocketUI::UnionTypeText)
        .Field("UnionTypeRocketWeightText", &RocketUI::UnionTypeRocketWeightText)
        .Field("RefRocketControl", &RocketUI::RefRocketControl);
    t.Method("UpdateUI", &RocketUI::UpdateUI).Method("SoldiersManMortar", &RocketUI::SoldiersManMortar);
}

REGISTER_COMPONENT(RocketUI);
