/*
 * Hands the hotel's work to the hotel_body functions, passing this component so that they work on
 * its own lists and counters. OnStart starts MainTimer, which from then on calls CheckPlayerInArea
 * once per interval.
 */
#include "nation/HotelResortControl.h"

#include "nation/HotelBody.h"
#include "platform/Describe.h"

void HotelResortControl::OnStart() { StartRoutine("MainTimer"); }

Routine HotelResortControl::MainTimer() {
    for (;;) {
        // The wait comes before the check, so a player already near when the hotel starts is
        // noticed only after one full interval.
        co_await Wait(hotel_body::CheckSeconds);
        CheckPlayerInArea();
    }
}

void HotelResortControl::CheckPlayerInArea() { hotel_body::CheckPlayerInArea(*this); }
void HotelResortControl::SpawnSimulatedTourists() { hotel_body::SpawnSimulatedTourists(*this); }
void HotelResortControl::TouristExitBuilding() { hotel_body::TouristExitBuilding(*this); }
void HotelResortControl::SpawnSimulatedWorkers() { hotel_body::SpawnSimulatedWorkers(*this); }
void HotelResortControl::SpawnMaleWorker() { hotel_body::SpawnMaleWorker(*this); }
void HotelResortControl::SpawnFemaleWorker() { hotel_body::SpawnFemaleWorker(*this); }
void HotelResortControl::EnableTourists() { hotel_body::EnableTourists(*this); }
void HotelResortControl::DisableTourists() { hotel_body::DisableTourists(*this); }
void HotelResortControl::EnableWorkers() { hotel_body::EnableWorkers(*this); }
void HotelResortControl::DisableWorkers() { hotel_body::DisableWorkers(*this); }

void HotelResortControl::Describe(TypeInfo<HotelResortControl>& t) {
    hotel_body::Describe(t);
}

REGISTER_COMPONENT(HotelResortControl);
