/*
 * Publishes the live panel through Instance and, on each UpdateUI call, looks up the machine gun
 * on the artillery manager's active piece.
 */
#include "artillery/GatlingGunUI.h"

#include "artillery/ArtilleryManager.h"
#include "artillery/GatlingGunControl.h"
#include "platform/Describe.h"
#include "platform/Text.h"

GatlingGunUI* GatlingGunUI::Instance = nullptr;

void GatlingGunUI::OnCreate() { Instance = this; }

void GatlingGunUI::OnDestroy() {
    // A newer panel may have taken Instance over, and its claim must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void GatlingGunUI::UpdateUI() {
    const ArtilleryManager* artillery = ArtilleryManager::Instance;
    const Object* piece = artillery ? artillery->ActiveCannon.Get() : nullptr;
    // Null when no piece is active or it is of another kind.
    RefGatlingGunControl = piece ? piece->GetComponent<GatlingGunControl>() : nullptr;
}

void GatlingGunUI::Describe(TypeInfo<GatlingGunUI>& t) {
    t.Field("AmmoCount", &GatlingGunUI::AmmoCount).Field("RefGatlingGunControl", &GatlingGunUI::RefGatlingGunControl);
    t.Method("UpdateUI", &GatlingGunUI::UpdateUI);
}

REGISTER_COMPONENT(GatlingGunUI);
