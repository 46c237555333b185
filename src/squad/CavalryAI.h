#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// A rider's brain, as far as blades, bullets and the squad's orders see it: his side, whether he
// serves under the player, and where a charge sends him. Choosing targets comes with the riders' brain.
class CavalryAI : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side, others in the nation layer
    bool CommandedByPlayer = false;            // kills by his sabre reward the player
    Vector3 Waypoint{0.f};                     // the goal of state 3

    static void Describe(TypeInfo<CavalryAI>& t);
};
