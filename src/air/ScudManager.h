#pragma once
#include "platform/Component.h"

class ScudControl;

// The ballistic-missile launcher that waits for a target from the map. Launching is the air war's.
class ScudManager : public Component {
public:
    static ScudManager* Instance;

    bool ScudMapTargettingOn = false;          // the map's next tap gives the target
    Ref<ScudControl> ActiveScudControl;        // the launcher that waits

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<ScudManager>& t);
};
