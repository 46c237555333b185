#pragma once
#include "platform/Component.h"

// The nuclear reactor's control room, as far as the people feel it: a meltdown costs the regime
// loyalty. The reactor's running and what sets a meltdown off are the nation economy's.
class NuclearReactorControlRoom : public Component {
public:
    // Costs 0.2 loyalty.
    void Meltdown();

    static void Describe(TypeInfo<NuclearReactorControlRoom>& t);
};
