/*
 * Holds the home nation's unit templates and makes gun crews from them. Other code reaches the
 * manager through Instance, which OnCreate sets and OnDestroy clears. A faction code may lie
 * outside a by-faction list or meet an empty entry, so OfFaction and SpawnArtillerists both test
 * range and entry before using one.
 */
#include "government/RegimeManager.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"

RegimeManager* RegimeManager::Instance = nullptr;

void RegimeManager::OnCreate() { Instance = this; }

// The comparison matters when a newer manager has already taken over Instance: destroying the
// older one must not wipe the newer one's pointer.
void RegimeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The result points into the caller's list and is no copy, so it holds only while that list stays
// unchanged. With three filled entries, codes 0 to 2 give a template, while -1 and 3 give null, as
// an empty entry would.
const TemplateRef* RegimeManager::OfFaction(const std::vector<TemplateRef>& list, int faction) {
    if (faction < 0 || faction >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(faction)]) return nullptr;
    return &list[static_cast<std::size_t>(faction)];
}

ObjectRef RegimeManager::SpawnArtillerists(const Object& gun, int faction) const {
    const auto& prefabs = NationArtillerySoldierPrefabs;
    // The range tests must come before the entry is read, since indexing a vector outside its
    // bounds is undefined.
    if (faction < 0 || faction >= static_cast<int>(prefabs.size()) || !prefabs[faction]) {
        Log::Write("artillery: ", gun.Name, " of faction ", faction,
                   " has no artillery soldier in NationArtillerySoldierPrefabs and stands without crew");
        return {};
    }
    const Transform& at = gun.GetTransform();
    // Measured along the gun's own facing, so the spot turns with the gun.
    const Vector3 spot = at.Position() - 2.f * at.Forward();
    ObjectRef last;
    // Only a successful creation changes the result: if the second soldier fails, the first is
    // returned, and if both fail the reference stays empty.
    for (int i = 0; i < 2; ++i)
        if (Object* soldier = Instantiate(prefabs[faction], spot, Quaternion(1.f, 0.f, 0.f, 0.f))) last = soldier;
    return last;
}

void RegimeManager::Describe(TypeInfo<RegimeManager>& t) {
    using R = RegimeManager;
    t.Field("RegimeMGSoldierT1", &R::RegimeMGSoldierT1)
        .Field("RegimeMGSoldierAltT1", &R::RegimeMGSoldierAltT1)
        .Field("RegimeMGSoldierArmorT1", &R::RegimeMGSoldierArmorT1)
        .Field("RegimeMGSoldierArmorAltT1", &R::RegimeMGSoldierArmorAltT1)
        .Field("RegimeRPG7SoldierT1", &R::RegimeRPG7SoldierT1)
        .Field("RegimeRPG7SoldierArmorT1", &R::RegimeRPG7SoldierArmorT1)
        .Field("RegimeRPG7SoldierArmorTurbanT1", &R::RegimeRPG7SoldierArmorTurbanT1)
        .Field("RegimeSniperSoldierT1", &R::RegimeSniperSoldierT1)
        .Field("RegimeSumoSamuraiPickups", &R::RegimeSumoSamuraiPickups)
        .Field("RegimeTanks", &R::RegimeTanks)
        .Field("RegimeBMP1s", &R::RegimeBMP1s)
        .Field("NationMGSoldierPrefabs", &R::NationMGSoldierPrefabs)
        .Field("NationRPG7SoldierPrefabs", &R::NationRPG7SoldierPrefabs)
        .Field("NationPoliceOfficerPrefabs", &R::NationPoliceOfficerPrefabs)
        .Field("NationArtillerySoldierPrefabs", &R::NationArtillerySoldierPrefabs)
        .Field("RegimeInfantryArmies", &R::RegimeInfantryArmies)
        .Field("T55", &R::T55)
        .Field("KV1", &R::KV1)
        .Field("PoliceMGRegimeMPT1", &R::PoliceMGRegimeMPT1)
        .Field("InfantryArmyGroup", &R::InfantryArmyGroup)
        .Field("LightVehicleArmyConvoy", &R::LightVehicleArmyConvoy)
        .Field("T55ArmyConvoy", &R::T55ArmyConvoy)
        .Field("SA2_Missile", &R::SA2_Missile)
        .Field("RegimeSniperSoldierT2", &R::RegimeSniperSoldierT2)
        .Field("RegimeArtillerySoldierT1", &R::RegimeArtillerySoldierT1)
        .Field("PoliceOfficerT1", &R::PoliceOfficerT1)
        .Field("BM21Grad", &R::BM21Grad)
        .Field("BM21RocketArtillery", &R::BM21RocketArtillery)
        .Field("MIG23", &R::MIG23)
        .Field("ParachuteGreen", &R::ParachuteGreen)
        .Field("StrongholdBasicFlag", &R::StrongholdBasicFlag)
        .Field("RegimeSumo_Samurai_APC_T1", &R::RegimeSumo_Samurai_APC_T1);
}

REGISTER_COMPONENT(RegimeManager);
