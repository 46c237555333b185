/*
 * Holds the airports and turns a destination number into its AirportControl. ActiveAirport is not
 * set here: each airport claims and releases it from its own distance check.
 */
#include "nation/AirportManager.h"

#include "nation/AirportControl.h"
#include "platform/Describe.h"

AirportManager* AirportManager::Instance = nullptr;

void AirportManager::OnCreate() { Instance = this; }

void AirportManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A negative number, one past the list's end or an empty reference gives null, so callers must
// test the result.
AirportControl* AirportManager::Destination(int destinationregion) const {
    const Object* airport = nullptr;
    // The home airports have fields of their own, yet the foreign list is not shifted to make up
    // for it: destination 3 reads entry 3, so serving destination 8 takes nine entries.
    if (destinationregion == 0) airport = QuelmiraCityInternationalAirport.Get();
    else if (destinationregion == 1) airport = GaramantesAirport.Get();
    else if (destinationregion == 2) airport = PortoAzurriAirport.Get();
    else if (destinationregion >= 3 && destinationregion < static_cast<int>(ForeignAirports.size()))
        airport = ForeignAirports[static_cast<std::size_t>(destinationregion)].Get();
    return airport ? airport->GetComponent<AirportControl>() : nullptr;
}

void AirportManager::Describe(TypeInfo<AirportManager>& t) {
    using M = AirportManager;
    t.Field("ActiveAirport", &M::ActiveAirport)
        .Field("QuelmiraCityInternationalAirport", &M::QuelmiraCityInternationalAirport)
        .Field("GaramantesAirport", &M::GaramantesAirport)
        .Field("PortoAzurriAirport", &M::PortoAzurriAirport)
        .Field("ForeignAirports", &M::ForeignAirports)
        .Field("DestinationStatusReg0", &M::DestinationStatusReg0)
        .Field("DestinationStatusReg1", &M::DestinationStatusReg1)
        .Field("DestinationStatusReg2", &M::DestinationStatusReg2);
}

REGISTER_COMPONENT(AirportManager);
