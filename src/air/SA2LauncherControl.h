#pragma once
#include <string>

#include "platform/Component.h"

class AirplaneControl;
class Infrastructure;

// A surface-to-air launcher: it links to the radars within its reach every 2 s (unless damaged)
// and fires a guided missile at whatever aircraft a linked radar hands it, as often as it is asked.
class SA2LauncherControl : public Component {
public:
    std::string Name;
    int Faction = 2;
    bool Damaged = false;                      // a damaged launcher links to no radar
    bool ConnectedToNetwork = false;           // linked at the last check
    bool PlayerNear = false;
    float ConnectionRange = 200.f;             // metres to a radar for a link
    float Range = 30.f;                        // metres for the installation panel
    Ref<Infrastructure> RefInfrastructure;
    ObjectRef SA2MissileMeshStatic;            // the missile shown on the rail
    ObjectRef Missile;                         // the missile launched last
    ObjectRef MissileSpawnPos;                 // where and which way a missile leaves

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every 2 s
    void CheckPlayerNear();
    void CheckRadarConnection();
    void LaunchMissile(AirplaneControl* targetairplanecontrol);
    void ShowMissileOnRail();

    static void Describe(TypeInfo<SA2LauncherControl>& t);
};
