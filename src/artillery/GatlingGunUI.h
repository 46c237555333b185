#pragma once
#include "platform/Component.h"

class GatlingGunControl;
class Text;

// The machine gun's panel holder. Its ammunition text is never filled: the gun never runs dry.
class GatlingGunUI : public Component {
public:
    static GatlingGunUI* Instance;

    Ref<Text> AmmoCount;
    Ref<GatlingGunControl> RefGatlingGunControl;   // the gun shown

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateUI();

    static void Describe(TypeInfo<GatlingGunUI>& t);
};
