#pragma once
#include <vector>

#include "platform/Component.h"

class AirportControl;

// The airports the flights panel knows: the home nation's three, one a region, and those abroad
// by destination number, with the regions flights are offered to. Tourist convoys start at the
// capital's airport and come back to it; the flights and their panel are the airports' own.
class AirportManager : public Component {
public:
    static AirportManager* Instance;

    Ref<AirportControl> ActiveAirport;           // the one whose entrance he stands at, or none
    ObjectRef QuelmiraCityInternationalAirport;  // region 0; the convoys' start and end
    ObjectRef GaramantesAirport;                 // region 1
    ObjectRef PortoAzurriAirport;                // region 2
    std::vector<ObjectRef> ForeignAirports;      // by destination 3 to 8; entries 0 to 2 unused
    int DestinationStatusReg0 = 0, DestinationStatusReg1 = 0, DestinationStatusReg2 = 0;   // 1: flights offered

    void OnCreate() override;
    void OnDestroy() override;

    // The airport of a destination number 0 to 8, or none.
    AirportControl* Destination(int destinationregion) const;

    static void Describe(TypeInfo<AirportManager>& t);
};
