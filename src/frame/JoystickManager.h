#pragma once
#include "platform/Component.h"

// Where the two on-screen sticks are, for the HUD to hide them while the map is open.
class JoystickManager : public Component {
public:
    static JoystickManager* Instance;

    ObjectRef JoystickLeft;
    ObjectRef JoystickRight;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<JoystickManager>& t);
};
