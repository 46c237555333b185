#pragma once
#include "platform/Component.h"

// The home nation's airports as the roads see them: tourist convoys start at the capital's and
// come back to it. The flights and their panel are the airports' own.
class AirportManager : public Component {
public:
    static AirportManager* Instance;

    ObjectRef QuelmiraCityInternationalAirport;   // the capital's airport, region 0

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<AirportManager>& t);
};
