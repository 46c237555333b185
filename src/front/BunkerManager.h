#pragma once
#include "platform/Component.h"

class Object;

// The bunker the player is in, and the orders that put a bunker's soldiers out at its entrance.
// Who is inside is each bunker's own list.
class BunkerManager : public Component {
public:
    static BunkerManager* Instance;

    ObjectRef ActiveBunker;                    // none while he is in none

    void OnCreate() override;
    void OnDestroy() override;

    // Everyone living on the bunker's (or shelter's) list but the first is put at its first entry
    // waypoint and is out; the list itself changes only as they leave its sensor.
    static void TroopsLeaveFleeBunker(Object& bunker);
    // The same for the bunker the player is in.
    void TroopsLeaveBunkerCommand();

    static void Describe(TypeInfo<BunkerManager>& t);
};
