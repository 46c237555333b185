#pragma once
#include "platform/Component.h"

class BunkerControl;

// A bunker's inside sensor: soldiers of the bunker's side who walk in are listed and marked inside,
// the player of either side is marked inside and shown the bunker panel. Whoever is listed is let
// out again whatever the bunker's side has become since.
class BunkerDetect : public Component {
public:
    Ref<BunkerControl> RefBunkerControl;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<BunkerDetect>& t);
};
