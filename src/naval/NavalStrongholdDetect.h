#pragma once
#include "platform/Component.h"

class Collider;
class NavalStrongholdControl;

// A naval stronghold's sensor: the warships of either side that enter or leave it are listed in
// its stronghold, which recounts at every change. Barges and other objects are not counted.
class NavalStrongholdDetect : public Component {
public:
    Ref<NavalStrongholdControl> RefNavalStrongholdControl;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<NavalStrongholdDetect>& t);
};
