#pragma once
#include "platform/Component.h"

// The army-mode resource stocks: plain floats that builders, pick-ups, felling, salvage and medals
// read and change directly, with no bounds. It sets the start stocks of a game, restores the saved
// ones, writes the HUD's stocks panel and carries two production runs; when those runs happen is
// left to whoever calls them.
class ResManager : public Component {
public:
    static ResManager* Instance;       // the last one created wins

    float Wood = 0.f;
    float Iron = 0.f;
    float Stone = 0.f;
    float Cotton = 0.f;
    float Oil = 0.f;                   // never saved
    float Meat = 0.f;
    float Food = 0.f, Steel = 0.f, Concrete = 0.f;   // filled by the campaign start only

    float PlantationProductionStd = 10.f;   // cotton per unit of production factor
    float SawMillProductionStd = 10.f;      // wood
    float SupplyBaseProductionStd = 10.f;   // iron
    float CottonAmount = 0.f, WoodAmount = 0.f, IronAmount = 0.f;   // summed factors of the last run
    float CottonProductionDaily = 0.f, WoodProductionDaily = 0.f, IronProductionDaily = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The five saved stocks of the player's side; a missing key reads as 0.
    void LoadResources();
    void ResourcesDisplayUpdate();
    // One run of the active sector's production strongholds of the player's side (sectors 1..10).
    void ResourceProduction();
    void DailyResources();

    static void Describe(TypeInfo<ResManager>& t);
};
