/*
 * Sorts entering colliders by tag, checks the mine's kind and calls Explode on the LandmineControl
 * it refers to. Harm to people is left to the blast trigger that Explode switches on, while a
 * vehicle's loss is taken here.
 */
#include "infantry/LandmineDetect.h"

#include <string>

#include "frame/QuickTextUI.h"
#include "infantry/LandmineControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "vehicles/TankControl.h"

void LandmineDetect::OnTriggerEnter(Collider& other) {
    LandmineControl* mine = FromLandmineControl.Get();
    if (!mine || mine->Exploded) return;
    const std::string& tag = other.GetObject().Tag;
    if (tag == "SoldierS" || tag == "SoldierN") {
        if (!mine->AntiTankMine) mine->Explode();
    } else if (tag == "TankMove") {
        // An anti-personnel mine stays armed under a vehicle. An anti-tank mine cuts a vehicle at
        // 400 HP to 100.
        if (!mine->AntiTankMine) return;
        mine->Explode();
        // The mine cripples the vehicle but never destroys it itself.
        if (TankControl* tank = other.GetObject().GetComponentInParent<TankControl>()) tank->HP *= 0.25f;
    } else if (tag == "Player") {
        if (mine->AntiTankMine) return;
        mine->Explode();
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Mine!!");
    }
}

void LandmineDetect::Describe(TypeInfo<LandmineDetect>& t) {
    t.Field("FromLandmineControl", &LandmineDetect::FromLandmineControl);
}

REGISTER_COMPONENT(LandmineDetect);
