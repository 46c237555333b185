#pragma once
#include <vector>

#include "platform/Component.h"

// The player's vehicle and the friendly vehicles around him, and leaving the driven vehicle. Driving
// and the vehicle commands are the vehicle subsystem's.
class TankManager : public Component {
public:
    static TankManager* Instance;

    ObjectRef ActiveTank;                      // the vehicle the player drives or stands at
    std::vector<ObjectRef> TanksNear;          // friendly vehicles near the driving player
    std::vector<ObjectRef> TanksFollowing;

    void OnCreate() override;
    void OnDestroy() override;

    void ExitTank();

    static void Describe(TypeInfo<TankManager>& t);
};
