#pragma once
#include "platform/Component.h"

// The justice ministry's law settings that reach the people, the roads and the rivals' vehicles.
// The law panel is the government subsystem's.
class MinistryOfJusticeManager : public Component {
public:
    static MinistryOfJusticeManager* Instance;

    bool Curfew = false;                       // night-active civilians rarely wake
    int SpeedLimit = 0;                        // 6..10 once set; scales the push of road vehicles
    int JailTime = 0, FreePress = 0, FreeEnterprise = 0, Firearms = 0, IdentityCard = 0, PoliceWages = 0;
    int SecretPoliceWages = 0;                 // stretches the wait before rebel and royalist road vehicles come
    int PoliceCarsDeployedPerStation = 0;      // every police station keeps this many cars
    int PoliceOfficersDeployedPerStation = 0;  // and this many officers

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MinistryOfJusticeManager>& t);
};
