/*
 * Keeps the mortar panel's two texts in step with the active piece: UpdateUI stores its
 * MortarControl, and OnFrame reads that stored reference, so UpdateUI has to run again when the
 * active piece changes.
 */
#include "artillery/MortarUI.h"

#include "artillery/ArtilleryManager.h"
#include "artillery/MortarControl.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "squad/SoldierManager.h"

MortarUI* MortarUI::Instance = nullptr;

void MortarUI::OnCreate() { Instance = this; }

void MortarUI::OnDestroy() {
    // A newer panel may already have taken Instance, and the old one's end must not clear it.
    if (Instance == this) Instance = nullptr;
}

void MortarUI::UpdateUI() {
    const ArtilleryManager* artillery = ArtilleryManager::Instance;
    Object* piece = artillery ? artillery->ActiveCannon.Get() : nullptr;
    // A piece with no MortarControl leaves the reference empty, and OnFrame then lets the texts
    // stand as they were.
    RefMortarControl = piece ? piece->GetComponent<MortarControl>() : nullptr;
}

void MortarUI::OnFrame() {
    const MortarControl* mortar = RefMortarControl.Get();
    if (!mortar) return;
    // A barrel raised 45 degrees has a local x of 315, so 360 - 315 shows 45.
    if (Text* elevation = Elevation.Get(); elevation && mortar->Barrel)
        elevation->Value = "Elevation: " + NumberFormat::Format(360.f - mortar->Barrel->GetTransform().LocalEulerAngles().x, "0");
    if (Text* direction = Direction.Get())
        direction->Value = "Direction : " + NumberFormat::Format(mortar->GetTransform().EulerAngles().y, "0");
}

void MortarUI::SoldiersManMortar() {
    if (SoldierManager::Instance) SoldierManager::Instance->ManCannon();
}

void MortarUI::Describe(TypeInfo<MortarUI>& t) {
    t.Field("Elevation", &MortarUI::Elevation)
        .Field("Direction", &MortarUI::Direction)
        .Field("RefMortarControl", &MortarUI::RefMortarControl);
    t.Method("UpdateUI", &MortarUI::UpdateUI).Method("SoldiersManMortar", &MortarUI::SoldiersManMortar);
}

REGISTER_COMPONENT(MortarUI);
