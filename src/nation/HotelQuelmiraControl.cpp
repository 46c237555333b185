/*
 * Ties one hotel building to the shared code in hotel_body: a timer runs the area check every
 * CheckSeconds, first 5 s after the start, and each method forwards to the template of the same
 * name. The people, counts and places are fields of this component, which the templates reach
 * through the reference.
 */
#include "nation/HotelQuelmiraControl.h"

#include "infantry/SoldierMotor.h"
#include "nation/HotelBody.h"
#include "platform/Describe.h"

void HotelQuelmiraControl::OnStart() { StartRoutine("MainTimer"); }

Routine HotelQuelmiraControl::MainTimer() {
    for (;;) {
        co_await Wait(hotel_body::CheckSeconds);
        CheckPlayerInArea();
    }
}

// The hotel_body:: prefix is needed, as the bare name would find the member. The shared Describe
// registers these members by pointer.
void HotelQuelmiraControl::CheckPlayerInArea() { hotel_body::CheckPlayerInArea(*this); }
void HotelQuelmiraControl::SpawnSimulatedTourists() { hotel_body::SpawnSimulatedTourists(*this); }
void HotelQuelmiraControl::TouristExitBuilding() { hotel_body::TouristExitBuilding(*this); }
void HotelQuelmiraControl::SpawnSimulatedWorkers() { hotel_body::SpawnSimulatedWorkers(*this); }
void HotelQuelmiraControl::SpawnMaleWorker() { hotel_body::SpawnMaleWorker(*this); }
void HotelQuelmiraControl::SpawnFemaleWorker() { hotel_body::SpawnFemaleWorker(*this); }
void HotelQuelmiraControl::EnableTourists() { hotel_body::EnableTourists(*this); }
void HotelQuelmiraControl::DisableTourists() { hotel_body::DisableTourists(*this); }
void HotelQuelmiraControl::EnableWorkers() { hotel_body::EnableWorkers(*this); }
void HotelQuelmiraControl::DisableWorkers() { hotel_body::DisableWorkers(*this); }

void HotelQuelmiraControl::Describe(TypeInfo<HotelQuelmiraControl>& t) {
    t.Field("HotelWorkersTuxedoT1", &HotelQuelmiraControl::HotelWorkersTuxedoT1);
    hotel_body::Describe(t);
}

REGISTER_COMPONENT(HotelQuelmiraControl);
