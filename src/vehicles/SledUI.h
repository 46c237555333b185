#pragma once
#include "platform/Component.h"

// The sled panel and getting off the sled. While he rides, the player is parented to the sled;
// getting on and driving are the vehicle subsystem's.
class SledUI : public Component {
public:
    static SledUI* Instance;

    ObjectRef SledDriveUI;                     // the sled panel

    void OnCreate() override;
    void OnDestroy() override;

    void ExitSled();

    static void Describe(TypeInfo<SledUI>& t);
};
