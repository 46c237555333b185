/*
 * Holds the rebels' unit, base and weapon templates in one component and makes it reachable
 * through a static pointer, so that the code that spawns rebels needs no reference of its own. The
 * pointer is set when the component is created and cleared when it is destroyed, so a reader has
 * to test it for null before taking a template. Describe ties the members to the names they are
 * registered under.
 */
#include "rivals/RebelManager.h"

#include "platform/Describe.h"

RebelManager* RebelManager::Instance = nullptr;

void RebelManager::OnCreate() { Instance = this; }

void RebelManager::OnDestroy() {
    // Only the current holder clears the pointer. If a second manager was created before the first
    // is destroyed, the pointer already names the second and must stay.
    if (Instance == this) Instance = nullptr;
}

void RebelManager::Describe(TypeInfo<RebelManager>& t) {
    // Each string repeats its member's name. A template added to the class needs its own entry
    // here to be part of the type's description.
    t.Field("RebelSoldierRPG7", &RebelManager::RebelSoldierRPG7)
        .Field("RebelMGSoldier", &RebelManager::RebelMGSoldier)
        .Field("RebelSoldierSniper", &RebelManager::RebelSoldierSniper)
        .Field("StrongholdBasicFlagRebel", &RebelManager::StrongholdBasicFlagRebel)
        .Field("RebelBMP1Convoy", &RebelManager::RebelBMP1Convoy)
        .Field("RebelLeFH18Howitzer", &RebelManager::RebelLeFH18Howitzer)
        .Field("Mi24Hind_Rebel", &RebelManager::Mi24Hind_Rebel)
        .Field("RebelSumo_Samurai_APC_T1", &RebelManager::RebelSumo_Samurai_APC_T1)
        .Field("RebelSumo_Samurai_ZU23_T1", &RebelManager::RebelSumo_Samurai_ZU23_T1)
        .Field("RebelSumo_Samurai_S5U16_T1", &RebelManager::RebelSumo_Samurai_S5U16_T1)
        .Field("RebelVQ_SafariSand_APC_T1", &RebelManager::RebelVQ_SafariSand_APC_T1)
        .Field("RebelInfantryArmy", &RebelManager::RebelInfantryArmy)
        .Field("RebelBase", &RebelManager::RebelBase)
        .Field("RebelWorkshop", &RebelManager::RebelWorkshop)
        .Field("RebelFireBase", &RebelManager::RebelFireBase)
        .Field("RebelAirBase", &RebelManager::RebelAirBase)
        .Field("RebelCheckpoint", &RebelManager::RebelCheckpoint)
        .Field("RebelArmy", &RebelManager::RebelArmy)
        .Field("ScudLauncherRebel", &RebelManager::ScudLauncherRebel)
        .Field("ScudMissileHERebel", &RebelManager::ScudMissileHERebel)
        .Field("ScudMissileCHEMRebel", &RebelManager::ScudMissileCHEMRebel)
        .Field("RebelSupplyBase", &RebelManager::RebelSupplyBase)
        .Field("RebelRoadBlock", &RebelManager::RebelRoadBlock)
        .Field("RebelCarBomb_VQProWhite", &RebelManager::RebelCarBomb_VQProWhite);
}

REGISTER_COMPONENT(RebelManager);
