#pragma once
#include "platform/Component.h"

// The end point of the oil pipelines: while it is damaged no oil reaches the national store.
class OilRefinery : public Component {
public:
    bool Damaged = false;
    int Faction = 0;                   // follows its strongpoint

    static void Describe(TypeInfo<OilRefinery>& t);
};
