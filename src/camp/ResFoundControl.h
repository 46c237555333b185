#pragma once
#include <vector>

#include "platform/Component.h"

class DestructionControl;

// A find the player collects by walking up to it: once (wood, oil, cotton, iron, coal, or a cache of
// experience or patriotism), or daily, its goods appearing at 12:00 and 18:00 of the game clock, a
// site tied to a building only while the building stands. Each collection adds to an army stock or
// to his experience or patriotism and says so in the headline.
class ResFoundControl : public Component {
public:
    float Range = 3.f;                         // metres
    float ResAmount = 10.f;
    float ResSpawnChance = 1.f;                // a find: that it exists; a tied site: each production
    bool Wood = false, Oil = false, Iron = false, Cotton = false, Coal = false, Tobacco = false, XP = false,
         Patriotism = false;
    bool DailyProduction = false;
    std::vector<ObjectRef> MeshObjects;        // a site's goods, shown while they wait
    bool DestructionControl = false;           // the site is tied to a building
    Ref<::DestructionControl> RefDestructionControl;
    bool ProductionCooldown = false;
    bool ResTaken = false;
    bool PlayerNear = false;

    void OnStart() override;

    void CheckPlayerRange();
    void TakeRes();
    void CheckTime();
    void Production();
    void ProductionCooldownFalse();

    static void Describe(TypeInfo<ResFoundControl>& t);

private:
    Routine MainTimer();
    Routine DailyProductionTimer();
    void ShowGoods(bool shown);
};
