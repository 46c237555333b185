#pragma once
#include "platform/Component.h"

class Text;

// The sandbox menu's steppers: each side's force sizes on a generated battlefield and the terrain's
// water, hills, trees and type. Every stepper writes its GameManager field and refreshes its own
// text; the battle scene's spawners and terrain read the fields at its start. Keeps no state; the
// values start from the main menu's reset, the texts from the scene data. Starting the battle is
// the main menu's play button.
class SandboxMenuControl : public Component {
public:
    Ref<Text> SoldiersFIN, ArtilleryFIN, TanksFIN, VehiclesFIN, AirplanesFIN;
    Ref<Text> SoldiersRUS, ArtilleryRUS, TanksRUS, VehiclesRUS, AirplanesRUS;
    Ref<Text> TerrainWaterDisplay, TerrainHillsDisplay, TerrainTreesDisplay, WeatherDisplay;
    ObjectRef WeatherButtonUp, WeatherButtonDown;

    // Soldiers: one at a time below 10, then five while both sides together stay within 295.
    void SoldiersFinUp();
    void SoldiersFinDown();
    void SoldiersRUSUp();
    void SoldiersRUSDown();
    // Guns, tanks, other vehicles and aircraft: 0 to 30 each.
    void ArtilleryFinUp();
    void ArtilleryFinDown();
    void TanksFinUp();
    void TanksFinDown();
    void VehiclesFinUp();
    void VehiclesFinDown();
    void AirplanesFinUp();
    void AirplanesFinDown();
    void ArtilleryRUSUp();
    void ArtilleryRUSDown();
    void TanksRUSUp();
    void TanksRUSDown();
    void VehiclesRUSUp();
    void VehiclesRUSDown();
    void AirplanesRUSUp();
    void AirplanesRUSDown();
    // Water, hills and trees: 0 "Rare" to 4 "Extreme".
    void TerrainWaterUp();
    void TerrainWaterDown();
    void TerrainHillsUp();
    void TerrainHillsDown();
    void TerrainTreesUp();
    void TerrainTreesDown();
    // The terrain type: 1 snow, 2 steppe, 3 grassland.
    void WeatherUp();
    void WeatherDown();

    void SoldiersUpdateFIN();
    void ArtilleryUpdateFIN();
    void TanksUpdateFIN();
    void VehiclesUpdateFIN();
    void AirplanesUpdateFIN();
    void SoldiersUpdateRUS();
    void ArtilleryUpdateRUS();
    void TanksUpdateRUS();
    void VehiclesUpdateRUS();
    void AirplanesUpdateRUS();
    void WaterDisplayUpdate();
    void HillsDisplayUpdate();
    void TreesDisplayUpdate();
    void WeatherDisplayUpdate();

    static void Describe(TypeInfo<SandboxMenuControl>& t);
};
