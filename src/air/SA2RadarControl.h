#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class AirplaneControl;
class Infrastructure;
class SA2LauncherControl;

// A surface-to-air radar: while the player is in its area and its owner is at war it scans every
// 4 s, picks one of the enemy aircraft it has found and, once that one flies above 30 m, has a
// linked launcher fire at it, warning the player when it is his aircraft.
class SA2RadarControl : public Component {
public:
    std::string Name;
    int Faction = 2;                           // 2 home nation; 3, 4 or 8 a neighbour
    bool Damaged = false;
    bool ConnectedToNetwork = false;           // a launcher has linked; never cleared
    std::vector<Ref<SA2LauncherControl>> LaunchersConnected;
    float TargetingRangeMax = 3000.f;          // metres
    Ref<AirplaneControl> TargetMainAirplaneControl;
    std::vector<ObjectRef> TargetsAir;         // aircraft the sensor found
    std::vector<Ref<AirplaneControl>> LockedTargets;   // one entry per launch
    float DistanceSqrToTargetMainAir = 0.f;
    ObjectRef Detection;                       // the sensor, on for 0.1 s a scan
    bool PlayerNear = false;
    bool PlayerInArea = false;
    float Range = 30.f;                        // metres for the installation panel
    float AreaRange = 1500.f;                  // metres within which the radar works
    Ref<Infrastructure> RefInfrastructure;

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every 2 s: the player's area and the panel
    Routine RadarUpdateTimer();                // every 4 s: the scan
    void CheckPlayerNear();
    void RadarScan();
    void DisableDetection();
    void CheckTargets();
    void CheckLockedTargets();
    bool AtWar() const;

    static void Describe(TypeInfo<SA2RadarControl>& t);

private:
    void HideWarningIfMine();
};
