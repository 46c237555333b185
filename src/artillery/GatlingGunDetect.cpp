/*
 * Filters what enters the gun's trigger by side and passes each accepted contact to the gunner's
 * brain, starting its target search on the spot.
 */
#include "artillery/GatlingGunDetect.h"

#include <algorithm>

#include "artillery/GatlingGunAI.h"
#include "artillery/GatlingGunControl.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

void GatlingGunDetect::OnTriggerEnter(Collider& other) {
    const GatlingGunControl* gun = RefGatlingGunControl.Get();
    GatlingGunAI* gunner = RefGatlingGunAI.Get();
    if (!gun || !gunner) return;
    const int mine = gun->Faction;
    if (mine != 1 && mine != 2) return;
    const bool sovietPlayer = GameManager::Instance && GameManager::Instance->UnionFaction;
    Object& touched = other.GetObject();
    bool accepted = false;
    if (touched.Tag == (mine == 1 ? "SoldierN" : "SoldierS")) {
        const SoldierMotor* soldier = touched.GetComponent<SoldierMotor>();
        accepted = soldier && !soldier->Dead;
    } else if (touched.Tag == "Player") {
        // The player is an enemy when both sides of this test agree: a side 1 gun takes him if he
        // plays Soviet (true == true), a side 2 gun if he does not (false == false).
        accepted = (mine == 1) == sovietPlayer;
    }
    if (!accepted) return;
    auto& targets = gunner->Targets;
    // A contact is listed once, but entering again still sets off a search.
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) == targets.end()) targets.emplace_back(&touched);
    gunner->TargetAnalysis();
}

void GatlingGunDetect::Describe(TypeInfo<GatlingGunDetect>& t) {
    t.Field("RefGatlingGunControl", &GatlingGunDetect::RefGatlingGunControl)
        .Field("RefGatlingGunAI", &GatlingGunDetect::RefGatlingGunAI);
}

REGISTER_COMPONENT(GatlingGunDetect);
