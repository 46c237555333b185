#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class Text;

// The campaign's chain of missions on the generated battlefield: per mission number the battlefield
// (force sizes by the player's side, terrain settings) and the briefing. At creation it hands the
// current mission to the game state, where the terrain and the spawners find it, and at scene start
// it shows the briefing for a moment. In a sandbox game it only keeps its panel hidden.
class MissionManager : public Component {
public:
    static MissionManager* Instance;

    ObjectRef MissionManagerUI;                        // the briefing panel
    Ref<Text> MissionRegionMonthYear;
    Ref<Text> MissionText;

    // One entry per mission number, from 0.
    std::vector<std::string> MissionRegions, MissionDates, MissionTexts;
    // Forces of both sides for a player on the Soviet side (U) and on the Finnish side (C).
    std::vector<int> USandboxSoldiersFin, USandboxArtilleryFin, USandboxTanksFin, USandboxVehiclesFin,
        USandboxAirplanesFin;
    std::vector<int> USandboxSoldiersRUS, USandboxArtilleryRUS, USandboxTanksRUS, USandboxVehiclesRUS,
        USandboxAirplanesRUS;
    std::vector<int> CSandboxSoldiersFin, CSandboxArtilleryFin, CSandboxTanksFin, CSandboxVehiclesFin,
        CSandboxAirplanesFin;
    std::vector<int> CSandboxSoldiersRUS, CSandboxArtilleryRUS, CSandboxTanksRUS, CSandboxVehiclesRUS,
        CSandboxAirplanesRUS;
    std::vector<float> SandboxTerrainWater, SandboxTerrainHills, SandboxTerrainTrees;   // 0 .. 4
    // Who signs the briefing: for the Soviet-side player, and for the Finnish-side player.
    std::vector<std::string> SovietCommanderNames, GermanCommanderNames;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Past the end of the chain these leave everything as it is and say so.
    void NewMission(int missionnr);
    void DisplayNewMission(int missionnr);
    void DisableMissionManagerUI();

    static void Describe(TypeInfo<MissionManager>& t);

private:
    bool HasMission(int missionnr) const;
    void ShowRegionAndDate(int missionnr);
};
