#pragma once
#include "platform/Component.h"

// The light machine gun's companion panel: its aim button raises the weapon (it does not toggle);
// its fire button does nothing.
class DP27UI : public Component {
public:
    static DP27UI* Instance;

    ObjectRef DP27MainUI;                      // held for the scene; nothing reads it

    void OnCreate() override;
    void OnDestroy() override;

    void AimButtonClick();
    void FireButtonDown();
    void FireButtonUp();

    static void Describe(TypeInfo<DP27UI>& t);
};
