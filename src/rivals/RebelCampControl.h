#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// A rebel camp in the desert. While the rebels hold it (its capture point sets Faction) and the
// player is within 400 m, it brings out groups of rebel machine-gunners, one every 310 to 600 s, and
// on the first such visit a howitzer and one to three armed vehicles. What they do then is theirs.
class RebelCampControl : public Component {
public:
    int Sector = 0;                                    // written onto every rebel it brings out
    int Faction = 0;                                   // 1 the rebels: it produces; any other holder: idle
    bool PlayerInArea = false;                         // within 400 m at the last check
    float TimeSinceSpawn = 0.f;                        // seconds counted since the last group, in steps of 10
    float RandSpawnTimeVariation = 0.f;                // seconds more to wait, drawn at each group
    int RebelsToSpawn = 0;
    ObjectRef Rebel, RebelVehicle, Artillery;          // the last made of each
    TemplateRef RebelVehiclePrefab;
    bool ArtillerySpawned = false;                     // the howitzer and the vehicles have come

    void OnEnable() override;
    void OnStart() override;

    void CheckPlayerNear();
    void SpawnRebels();
    void SpawnArtillery();
    void SpawnRebelVehicles();

    // Every 10 s: the count goes on whether or not the player is near.
    Routine MainTimer();

    static void Describe(TypeInfo<RebelCampControl>& t);
};
