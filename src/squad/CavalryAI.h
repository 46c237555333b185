#pragma once
#include "platform/Component.h"

// A rider's brain, as far as blades and bullets see it: his side and whether he serves under the
// player. Riding into battle is the squad subsystem's.
class CavalryAI : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side, others in the nation layer
    bool CommandedByPlayer = false;            // kills by his sabre reward the player

    static void Describe(TypeInfo<CavalryAI>& t);
};
