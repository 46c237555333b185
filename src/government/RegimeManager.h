#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The home nation's unit templates: its garrison soldiers, vehicles, convoys and groups. The
// strategy and the barracks create from them.
class RegimeManager : public Component {
public:
    static RegimeManager* Instance;

    // The garrison mix that a capture point draws from.
    TemplateRef RegimeMGSoldierT1, RegimeMGSoldierAltT1, RegimeMGSoldierArmorT1, RegimeMGSoldierArmorAltT1,
        RegimeRPG7SoldierT1, RegimeRPG7SoldierArmorT1, RegimeRPG7SoldierArmorTurbanT1, RegimeSniperSoldierT1,
        RegimeSniperSoldierT2, RegimeArtillerySoldierT1, PoliceOfficerT1;
    // Indexed by faction code; element 1 of the BMP-1s serves the rebels.
    std::vector<TemplateRef> RegimeSumoSamuraiPickups, RegimeTanks, RegimeBMP1s, NationMGSoldierPrefabs,
        NationRPG7SoldierPrefabs, NationPoliceOfficerPrefabs, RegimeInfantryArmies;
    // The gun crews' soldier of each side, indexed by faction code.
    std::vector<TemplateRef> NationArtillerySoldierPrefabs;
    TemplateRef T55, KV1, PoliceMGRegimeMPT1, InfantryArmyGroup, LightVehicleArmyConvoy, T55ArmyConvoy;
    TemplateRef SA2_Missile;                           // what every surface-to-air site launches
    TemplateRef BM21Grad, BM21RocketArtillery, MIG23, ParachuteGreen, StrongholdBasicFlag, RegimeSumo_Samurai_APC_T1;

    // The entry of a by-faction list for a faction code; none for a code outside the list.
    static const TemplateRef* OfFaction(const std::vector<TemplateRef>& list, int faction);

    void OnCreate() override;
    void OnDestroy() override;

    // Two artillery soldiers of the gun's faction on one spot 2 m behind it; their own sensors take
    // the crew posts. Returns the one made last, or none when the faction has no gun crews.
    ObjectRef SpawnArtillerists(const Object& gun, int faction) const;

    static void Describe(TypeInfo<RegimeManager>& t);
};
